#include "screens/ScreensEntry.h"

#include "core/GameRoot.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "screens/HUD.h"
#include "screens/HUDBottom.h"
#include "screens/HUDQuest.h"
#include "screens/Loading.h"
#include "screens/PageFever.h"
#include "screens/PageIntro.h"
#include "screens/PageIntroFirst.h"
#include "screens/PopupDimFadeInOut.h"
#include "ui/UISystem.h"

namespace Kestovar::ScreensEntry {
namespace {

void RegisterAssets(engine::AssetCatalog& catalog, const std::string&) {
  HUD::RegisterAssets(catalog);
  HUDBottom::RegisterAssets(catalog);
  PageFever::RegisterAssets(catalog);
  PageIntroFirst::RegisterAssets(catalog);
  PageIntro::RegisterAssets(catalog);
  HUDQuest::RegisterAssets(catalog);
  PopupDimFadeInOut::RegisterAssets(catalog);
}

// The loading overlay sits hidden over the main canvas.
void BuildRoot(GameRoot& root) {
  engine::ui::Canvas* canvas = root.MainCanvas.get();
  if (!canvas) return;
  auto loadingObject = engine::GameObject::CreateUI("Loading", &canvas->transform());
  root.Loading = engine::Ref<::Loading>(&loadingObject->AddComponent<::Loading>());
  loadingObject->SetActive(false);
}

void InstallHooks(GameRoot& root) {
  // The intro opens uncached; its close fades the screen, and the fade, once shown, goes on.
  root.introOpener = [&root](std::function<void()> opened, std::function<void()> faded) {
    engine::Ref<GameRoot> self(&root);
    root.UISystem().OpenUI<PageIntroFirst>(
        [self, opened, faded](PageIntroFirst& page) {
          if (opened) opened();
          page.onCloseEvent = [self, faded] {
            if (!self) return;
            self->UISystem().OpenUI<PopupDimFadeInOut>(
                [faded](PopupDimFadeInOut& fade) { fade.Init(faded, false); });
          };
        },
        {}, false);
  };
}

}  // namespace

const GameEntry Folder{"screens", &RegisterAssets, &BuildRoot, &InstallHooks};

}  // namespace Kestovar::ScreensEntry
