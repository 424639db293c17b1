#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "data/player/BaseStat.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class HeroUpgradeData;
}
class HeroData;
class ItemHeroInfo;

// The detail of the hero standing in a slot of the village or the subjugation army: its stat panel
// and cards toward the next level, and the doors out of the slot, to healing, to its skills and to
// the level-up. While it is open the bottom pager's side parts make room for it; the opener's close
// action runs only once its hide has ended and the pager's side is back.
class PopupHeroChoice : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupHeroChoice;

  engine::Ref<ItemHeroInfo> heroInfo;
  engine::Ref<engine::ui::Button> skillUpBtn;
  std::vector<engine::Ref<engine::GameObject>> upgradeObjectList;
  engine::Ref<engine::ui::Button> recoveryBtn;
  engine::Ref<engine::ui::Button> upBtn;
  engine::Ref<engine::ui::Image> upBtncardImg;
  engine::Ref<engine::ui::Text> upBtnCardText;
  engine::Ref<engine::GameObject> upRedDot;
  engine::Ref<engine::ui::Button> equipBtn;
  engine::Ref<engine::ui::Button> releaseBtn;
  engine::Ref<engine::ui::Button> upgradeBtn;
  engine::rx::CompositeDisposable disposables;
  int selectedSlot = -1;
  int heroIdx = -1;
  int recoveryPrice = -1;
  std::shared_ptr<HeroData> heroData;
  std::shared_ptr<Kestovar::HeroUpgradeData> upTableData;
  // Set by the opener: the slot's hero or its hit points changed.
  std::function<void()> OnHeroChangeEvent;
  bool enterUpgrade = false;
  BaseStat originStat;
  // Runs once after an equip.
  std::function<void()> OnEquipEvent;
  // The opener's close action, held back until the hide has ended.
  std::function<void()> hideEvent;

  // Shows hero hid of slot slotIdx. The release, recovery, skill and second level-up buttons are
  // decided here only.
  void Init(int slotIdx, int hid);
  // Refreshes the stat panel.
  void SetData();
  void OnChangeLevel(int level);
  void OnChangeCard(int cards);
  void OnClickUpgrade();
  void OnClickRecovery();
  void OnClickSkill();
  // Takes the hero out of its slot (the subjugation army's when it stands there, whichever slot the
  // popup was opened for) and closes the popup.
  void OnClickRelease();
  // Puts the hero into the selected village slot and closes the popup.
  void OnClickEquip();
  void SetUpgradeEffect(bool show);

  void Awake() override;
  void Hide() override;
  void OnHideAfter() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
