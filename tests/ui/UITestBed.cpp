/*
 * Builds the scene for the screen tests. The harness starts with the test templates registered,
 * then three canvas roots and an inactive lock screen are created and handed to the screen
 * manager. The call log is shared by the whole process, so it is emptied on construction and on
 * destruction to keep entries from leaking between tests.
 */
#include "tests/ui/UITestBed.h"

#include "engine/ui/Canvas.h"

namespace uitest {

namespace {
engine::testing::HarnessOptions Options() {
  engine::testing::HarnessOptions o;
  o.registerAssets = [](engine::AssetCatalog& c) { RegisterTemplates(c); };
  return o;
}
}  // namespace

UITestBed::UITestBed() : h(Options()) {
  Log().clear();
  uiRoot = engine::GameObject::CreateUI("UIRoot");
  uiRoot->AddComponent<engine::ui::Canvas>();
  hudRoot = engine::GameObject::CreateUI("HUDRoot");
  hudRoot->AddComponent<engine::ui::Canvas>();
  worldRoot = engine::GameObject::CreateUI("WorldCanvas");
  worldCanvas = &worldRoot->AddComponent<engine::ui::Canvas>();
  worldCanvas->renderMode(engine::ui::RenderMode::WorldSpace);
  lockScreen = engine::GameObject::CreateUI("LockScreen", &uiRoot->transform());
  lockScreen->SetActive(false);
  ui.SetMainUI(&uiRoot->transform());
  ui.SetHudUI(&hudRoot->transform());
  ui.SetWorldCanvas(worldCanvas);
  ui.LockScreen = lockScreen;
}

UITestBed::~UITestBed() {
  Log().clear();
}

// A screen without a canvas yields -1 here and an empty string from SortingLayerOf.
int UITestBed::SortingOrderOf(Kestovar::UIBase& screen) const {
  return screen.canvas() ? screen.canvas()->sortingOrder() : -1;
}

std::string UITestBed::SortingLayerOf(Kestovar::UIBase& screen) const {
  return screen.canvas() ? screen.canvas()->sortingLayerName() : std::string();
}

}  // namespace uitest
