#pragma once
#include <functional>
#include <memory>

#include "battle_screens/ItemBattleCharacter.h"
#include "engine/rx/CompositeDisposable.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Slider;
}  // namespace ui
}  // namespace engine
class HeroData;

// The row of one hero slot or one owned hero: its face and grade, hit points or the countdown of its
// recovery, its strength and the upgrade badge. A locked slot shows only its lock; an empty one only
// its empty plate. The screen that lists the rows gives each its tap action.
class ItemBattleCharacterHero : public ItemBattleCharacter {
 public:
  engine::Ref<engine::ui::Image> bgImage, frameImage, gradeImage;
  engine::Ref<engine::GameObject> lockObj, emptyObj, slotInfoObj;
  engine::Ref<engine::GameObject> inSlotObj;
  engine::Ref<engine::GameObject> selectObj;
  engine::Ref<engine::ui::Button> selectBtn, addBtn;
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Slider> hpSlider;
  engine::Ref<engine::ui::Text> hpText;
  engine::Ref<engine::GameObject> spObj;
  engine::Ref<engine::GameObject> redDot;
  std::function<void(int)> clickEvent;
  std::shared_ptr<HeroData> heroData;
  int slotIndex = -1;
  bool isInfoPopup = false;
  engine::rx::CompositeDisposable recoveryDis, disposables;
  // Holds the one-second refresh of a recovering hero back while set.
  bool StopRecoveryInterval = false;

  // Fills the row for hero hid (-1: an empty slot) of slot slotIdx. subjugation reads the hit points
  // the subjugation run keeps; otherwise the row counts the village recovery down each second.
  virtual void Init(int slotIdx, int hid, bool isLock, bool infoPopup, std::function<void(int)> click,
                    bool subjugation);
  void InitEmpty(std::function<void(int)> click);
  void ReddotCheck();
  void SetInSlot(bool value);
  void ShowSelectObj(bool value);
  void SetClickEvent(std::function<void(int)> click) { clickEvent = std::move(click); }
  void SetSlotIndex(int value) { slotIndex = value; }
  void OnClickSelectBtn();
  engine::GameObject* GetButtonObj() const;
  int HeroIdx() const;
  // The one-second refresh; the result popup also calls it after a potion.
  void UpdateRecovery(long ignored = 0);

  // A row under parent with its covers, bar and badge; it can be cloned with engine::Instantiate.
  static ItemBattleCharacterHero& Build(engine::GameObject& parent, const char* name);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnChangeTuto(bool active);
  // The row's parts, for the builders of rows that add their own.
  static void BuildParts(engine::GameObject& box, ItemBattleCharacterHero& item);
  // The bar from 0 to max at value.
  void Bar(float max, float value);
};
