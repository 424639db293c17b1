#pragma once
#include "battle_screens/ItemBattleCharacterHero.h"

class PlayerUnit;

// The row of a hero after a won subjugation battle: its hit points in the battle and, when it fell,
// a revival for an advertisement (grade 1) or for gems (higher grades).
class ItemBattleCharacterHeroRevival : public ItemBattleCharacterHero {
 public:
  engine::Ref<engine::GameObject> dim, btnRoot;
  engine::Ref<engine::ui::Button> adBtn, cashBtn;
  engine::Ref<engine::ui::Text> costText, nameText;
  std::function<void(int)> revivalEvent;
  int costValue = 0;

  void Init(int slotIdx, int hid, bool isLock, bool infoPopup, std::function<void(int)> click,
            bool subjugation) override;
  void ShowDim(bool value);
  void OnClickAd();
  void OnClickCash();
  void OnRevival();

  static ItemBattleCharacterHeroRevival& Build(engine::GameObject& parent, const char* name);

 protected:
  void Awake() override;

 private:
  // The hero has a record and a subjugation slot: a revival has something to restore.
  bool CanRevive() const;
  void ReInit();
  int Grade() const;
};
