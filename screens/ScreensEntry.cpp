#include "screens/ScreensEntry.h"

#include "core/GameRoot.h"
#include "core/RewardScreens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "screens/HUD.h"
#include "screens/HUDBottom.h"
#include "screens/HUDLeft.h"
#include "screens/HUDQuest.h"
#include "screens/HudRight.h"
#include "screens/Loading.h"
#include "screens/PageEventDim.h"
#include "screens/PageFever.h"
#include "screens/PageFeverInsertCoin.h"
#include "screens/PageIntro.h"
#include "screens/PageIntroFirst.h"
#include "screens/PageNavigator.h"
#include "screens/PageStageLobby.h"
#include "screens/PopupDataSave.h"
#include "screens/PopupDimFadeInOut.h"
#include "screens/PopupFocusArrow.h"
#include "screens/PopupOption.h"
#include "screens/PopupReview.h"
#include "ui/UISystem.h"

namespace Kestovar::ScreensEntry {
namespace {

void RegisterAssets(engine::AssetCatalog& catalog, const std::string&) {
  HUD::RegisterAssets(catalog);
  HUDBottom::RegisterAssets(catalog);
  PageFever::RegisterAssets(catalog);
  PageIntroFirst::RegisterAssets(catalog);
  PageIntro::RegisterAssets(catalog);
  PageStageLobby::RegisterAssets(catalog);
  HUDQuest::RegisterAssets(catalog);
  HUDLeft::RegisterAssets(catalog);
  HudRight::RegisterAssets(catalog);
  PopupDimFadeInOut::RegisterAssets(catalog);
  PopupOption::RegisterAssets(catalog);
  PopupDataSave::RegisterAssets(catalog);
  PopupReview::RegisterAssets(catalog);
  PageNavigator::RegisterAssets(catalog);
  PopupFocusArrow::RegisterAssets(catalog);
  PageFeverInsertCoin::RegisterAssets(catalog);
  PageEventDim::RegisterAssets(catalog);
}

// The loading overlay sits hidden over the main canvas.
void BuildRoot(GameRoot& root) {
  engine::ui::Canvas* canvas = root.MainCanvas.get();
  if (!canvas) return;
  auto loadingObject = engine::GameObject::CreateUI("Loading", &canvas->transform());
  root.Loading = engine::Ref<::Loading>(&::Loading::Build(*loadingObject));
  loadingObject->SetActive(false);
}

// The bottom pager of the running root while it is open (cached and active), else none.
HUDBottom* OpenPager() {
  GameRoot* root = GameRoot::Instance();
  HUDBottom* bottom = root ? root->UISystem().GetUI<HUDBottom>() : nullptr;
  return bottom && bottom->gameObject().activeInHierarchy() ? bottom : nullptr;
}

// The top bar once the village has opened it (it stays cached while the village lives, also while a
// battle keeps it hidden), else none.
HUD* OpenBar() {
  GameRoot* root = GameRoot::Instance();
  return root ? root->UISystem().GetUI<HUD>() : nullptr;
}

template <class T>
T* OpenPart() {
  GameRoot* root = GameRoot::Instance();
  return root ? root->UISystem().GetUI<T>() : nullptr;
}

engine::Vector3 PositionOf(const engine::Transform* transform) {
  return transform ? transform->position() : engine::Vector3{0, 0, 0};
}

void InstallHooks(GameRoot& root) {
  // The intro opens uncached; its close fades the screen, and the fade, once shown, goes on.
  root.introOpener = [&root](std::function<void()> opened, std::function<void()> faded) {
    engine::Ref<GameRoot> self(&root);
    root.UISystem().OpenUI<PageIntroFirst>(
        [self, opened, faded](PageIntroFirst& page) {
          if (opened) opened();
          page.Init([self, faded] {
            if (!self) return;
            self->UISystem().OpenUI<PopupDimFadeInOut>(
                [faded](PopupDimFadeInOut& fade) { fade.Init(faded, false); });
          });
        },
        {}, false);
  };
  // Hero rewards fly to the hero tab.
  root.landingPoints.heroTab = [] {
    HUDBottom* bottom = OpenPager();
    return bottom ? bottom->GetHeroBtnPos() : engine::Vector3{0, 0, 0};
  };
  // Currencies land on their counters, pass coins and torches on the pass button, tickets on the shop
  // button.
  root.landingPoints.hudCurrency = [](int idx) {
    HUD* bar = OpenBar();
    return bar ? bar->GetHUDWorldPos(idx) : engine::Vector3{0, 0, 0};
  };
  root.landingPoints.passButton = [] {
    HUDLeft* column = OpenPart<HUDLeft>();
    return PositionOf(column ? column->GetPassBtnTrans() : nullptr);
  };
  root.landingPoints.shopButton = [] {
    HudRight* column = OpenPart<HudRight>();
    return PositionOf(column ? column->GetShopTrans() : nullptr);
  };
  auto& screens = RewardScreens::Current();
  screens.HoldBackCurrency = [](int idx, const engine::BigInteger& offset) {
    HUD* bar = OpenBar();
    if (!bar) return false;
    bar->SetDisplayCurrency(HUD::CurrencyRewardType, idx, offset);
    return true;
  };
  screens.ReturnDisplayMoney = [] {
    if (HUD* bar = OpenBar()) bar->ReturnDisplayMoney();
  };
  screens.ReturnDisplayCurrency = [](int type, int idx) {
    if (HUD* bar = OpenBar()) bar->ReturnDisplayMoney(type, idx);
  };
  // Dungeon rewards land on the stage map's dungeon button.
  root.landingPoints.dungeonButton = [] {
    HUDBottom* bottom = OpenPager();
    PageStageLobby* map = bottom ? bottom->StageUI() : nullptr;
    return map ? map->GetDungeonBtnPos() : engine::Vector3{0, 0, 0};
  };
  RewardScreens::Current().IsSubjugationPage = [] {
    HUDBottom* bottom = OpenPager();
    return bottom && bottom->UIState() == static_cast<int>(HUDBottom::BottomUIState::Subjugation);
  };
}

}  // namespace

const GameEntry Folder{"screens", &RegisterAssets, &BuildRoot, &InstallHooks};

}  // namespace Kestovar::ScreensEntry
