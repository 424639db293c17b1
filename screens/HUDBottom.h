#pragma once
#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}
class BottomComponent;
class PageHeroMenu;

// The bottom bar of the main screen: five tab buttons over the pager of five pages. The pager, its
// camera coupling and the slide come with the main screens; here are the tab locks and the typed
// page reference the tutorial uses.
class HUDBottom : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::HUDBottom;

  engine::Ref<BottomComponent> heroBtn;
  engine::Ref<BottomComponent> farmBtn;
  // The subjugation tab.
  engine::Ref<BottomComponent> shopBtn;
  engine::Ref<BottomComponent> stageBtn;
  // Set once the village stage has been laid out: the pager may move the camera from then on.
  bool WaitComplete = false;

  // The hero page (page 0), or none.
  PageHeroMenu* HeroUI() const;
  void HeroUI(PageHeroMenu* page);

  // Applies the tab locks: the stage tab until tutorial "1" is cleared, the hero tab until the hero
  // gacha is open, the farm tab until tutorial "2" is cleared, the subjugation tab until subjugation
  // is open.
  void UpdateButtonState();

  // The bar's first form: the screen part alone, its tabs come with the pager.
  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  engine::Ref<PageHeroMenu> heroUI_;
};
