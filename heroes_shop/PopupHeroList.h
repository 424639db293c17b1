#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui
}  // namespace engine
class FlyAdsButton;
class HUDQuestComponenet;
class HUDUnitInfoComponent;
class HUDUnitInfoSubjugation;
class ItemBattleCharacterHero;

// The hero picker that fills one hero slot of the village or the subjugation army: the heroes that
// may go there, best candidates first (those already standing in a village slot, then those fit to
// fight, then by strength), and a quick equip that fills every slot of the army with the strongest.
// The subjugation army takes only grade-1 heroes, and neither army takes a hero of the other. While
// open it shows the matching army's panel; the opener's close action runs once its hide has ended.
class PopupHeroList : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupHeroList;

  engine::Ref<HUDQuestComponenet> questBtn;
  engine::Ref<engine::GameObject> listItemTemplate;
  engine::Ref<engine::GameObject> listItemParent;
  engine::Ref<HUDUnitInfoComponent> info;
  engine::Ref<HUDUnitInfoSubjugation> infoSubjugation;
  engine::Ref<FlyAdsButton> adsFlyBtn;
  engine::Ref<engine::ui::RectTransform> scrollContent;
  engine::Ref<engine::ui::Button> quickEquipBtn;
  std::vector<engine::Ref<ItemBattleCharacterHero>> itemList;
  engine::rx::CompositeDisposable disposables;
  // The listed heroes, in shown order.
  std::vector<int> dataList;
  int selectedSlot = -1;
  // Set from a row tap to the next Init: the slot change the tap makes does not re-sort the list.
  bool ignoreSort = false;
  bool subjugation = false;
  // The opener's close action, held back until the hide has ended.
  std::function<void()> hideEvent;

  // Prepares the picker for slot slotIdx; ingame when opened in the village, subjugation when the
  // slot is one of the subjugation army's.
  void Init(int slotIdx, bool ingame, bool subjugation);
  // Fills the rows with the candidates in their order.
  void InitData();
  // Hides the flying-advertisement button (the battle popups' pickers have none).
  void SetAdsFlyOff();
  // The tap on the row at list position index.
  void OnClickHero(int index);
  // Fills every slot of the army with the strongest heroes; the picker stays open.
  void OnClickQuickEquip();
  // The select-button object of the first row, or none when no row is listed.
  engine::GameObject* GetFirstItem() const;
  // The select-button object of the row showing hero hid, or none.
  engine::GameObject* GetUnitItem(int hid) const;
  void OnClickClose() {}

  // The heroes the slot may take, in the list's order.
  static std::vector<int> Candidates(bool subjugation);
  // The list's order: true when hero a comes before hero b.
  static bool HeroComparer(int a, int b);

  void Awake() override;
  void Hide() override;
  void OnHideAfter() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
