#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
namespace anim {
class Animator;
}
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine
class FlyAdsButton;
class HUDQuestComponenet;
class HUDUnitInfoComponent;
class InGameAllUnitBuyUI;
class InGameBarracks;
class ItemCardButtonUnit;

// The village production panel at the foot of the screen: one unit card per barracks and the buy-all
// bar, with a button over each barracks floor that switches to it. Its page mode shows one barracks,
// one card per unit line, with arrows to the neighbouring barracks.
class PopupBarracksUnitList : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupBarracksUnitList;
  static constexpr int BarracksCount = 3;

  engine::Ref<FlyAdsButton> adsFlyBtn;
  engine::Ref<HUDQuestComponenet> questBtn;
  engine::Ref<HUDUnitInfoComponent> info;
  engine::Ref<engine::anim::Animator> titleAnim;
  engine::Ref<engine::ui::Image> iconImage;
  std::vector<engine::Ref<ItemCardButtonUnit>> itemList;
  std::vector<engine::Ref<engine::ui::Button>> barracksBtnArr;
  // The left and the right arrow, and their icons.
  std::vector<engine::Ref<engine::ui::Button>> sideBtnArr;
  std::vector<engine::Ref<engine::ui::Image>> sideBtnIconArr;
  engine::Ref<InGameAllUnitBuyUI> allUnitBuyUI;

  // Entry i: the village barracks of floor order i.
  std::vector<engine::Ref<InGameBarracks>> barracksArr;
  std::array<int, BarracksCount> unitIDList{0, 0, 0};
  int curBID = -1;
  int leftBID = 0;
  int rightBID = 0;
  // The opener's close action, run once the hide has ended.
  std::function<void()> hideEvent;

  void InitGlobal();
  void Init(int barracksIdx);
  void ChangePage(int barracksIdx);
  static int FixBarracksId(int idx);
  void OnClickSideBtn(bool left);
  void ChangeBarracks(int order);

  void OnShowBefore() override;
  void OnShowAfter() override;
  void OnHideAfter() override;
  void Hide() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;

 private:
  // The barracks of floor order i, taken again from the village when the one kept is gone.
  InGameBarracks* BarracksAt(int order);
  bool IsOpenBarracks(int barracksIdx);
  void BindWidgets();
  void ShowPage(int barracksIdx);
  bool hiding_ = false;
};
