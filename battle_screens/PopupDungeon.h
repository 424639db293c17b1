#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace ui {
class Button;
class ScrollView;
class Text;
}  // namespace ui
}  // namespace engine
class ItemBattleCharacterHero;
class ItemDungeonHeroSlot;

// The daily-dungeon lobby: the time left today, the pieces owned of the three point kinds, the heroes
// that may enter and the nine places of the party. Enter opens the dungeon behind a fade with exactly
// nine heroes while time is left. The popup is made once and cached; each opening starts a new choice.
class PopupDungeon : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupDungeon;
  // Heroes a run takes.
  static constexpr std::size_t kPartySize = 9;

  engine::Ref<engine::ui::Button> enterBtn;
  engine::Ref<engine::ui::Button> quickBtn;
  engine::Ref<engine::ui::ScrollView> heroScroll;
  engine::Ref<engine::GameObject> cacheItem;
  std::vector<engine::Ref<ItemDungeonHeroSlot>> dungeonHeroSlots;
  engine::Ref<engine::ui::Text> remainTimeText;
  engine::Ref<engine::ui::Text> normalPointText;
  engine::Ref<engine::ui::Text> middlePointText;
  engine::Ref<engine::ui::Text> bossPointText;
  engine::Ref<engine::ui::Button> infoBtn;
  std::vector<int> selectDungeonHeros;
  std::vector<engine::Ref<ItemBattleCharacterHero>> listItemBattle;

  void Init();
  void RefreshData();
  void CheckEnterBtn();
  void OnClickEnter();
  void OnClickQuickSelect();
  void OnClickInfo();

  // The heroes that may enter, in the order of the player's records: unlocked, with a HeroBasic row
  // of a grade above 1.
  static std::vector<int> EligibleHeroes();

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;

 private:
  void OnClickHero(int slotIndex);
  // Chosen first, then by combat power at full strength; equal power keeps the rows' order.
  void SortRows();
};

// The information on the dungeon's rewards; everything it shows is in its template.
class PopupDungeonRewardInfo : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupDungeonRewardInfo;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
