#include <string>

#include "core/GameRoot.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/GameObject.h"
#include "engine/system/BigInteger.h"
#include "engine/ui/Button.h"
#include "heroes_shop/PopupGachaHero.h"
#include "heroes_shop/PopupPackageHero.h"
#include "heroes_shop/ShopHeroGachaComponent.h"
#include "screens/HUDBottom.h"
#include "screens/PageIngame.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "tests/tutorial/ShippedWays.h"
#include "tests/tutorial/TutorialMapArrivals.h"

namespace tuttest {

// A returning player without the starter pack, who has never drawn from the special gacha and pays
// its draw in gems: the village page's gacha button, one special draw, and the draw popup closed once
// its result is up; its hide starts "102".
std::unique_ptr<GameHarness> ArriveAtTutorialStarterPack() {
  const std::string save = Kestovar::testing::ReturningPlayersSave([](UserDataSystem& user) {
    // Past the hero tutorial: the first stages won.
    ClearMainStages(user, 4);
    user.SetReward(1, 3, engine::BigInteger(5000));
    // The free draw (which asks for a video first) is a day away: the draw is paid in gems.
    user.CurMode->StageData()->specialFreeGachaTime =
        (TimeSystem::GetCurTime() + engine::TimeSpan::FromDays(1)).Ticks();
  });
  auto h = std::make_unique<GameHarness>(Kestovar::testing::ShippedOptions());
  if (!Kestovar::testing::BootFromSave(*h, save) || !SettleInVillage(*h)) return nullptr;
  HUDBottom* bottom = GameRoot::Instance()->UISystem().GetUI<HUDBottom>();
  PageIngame* village = bottom ? bottom->IngameUI() : nullptr;
  if (!village || !village->heroGachaBtn || !h->Tap(*village->heroGachaBtn)) return nullptr;
  PopupPackageHero* gacha = nullptr;
  if (!h->StepUntil([&] { return (gacha = ShownScreen<PopupPackageHero>()) != nullptr; }, 5)) return nullptr;
  ShopHeroGachaComponent* special = nullptr;
  for (const auto& panel : gacha->components)
    if (panel && panel->TableIdx == 2) special = panel.get();
  if (!special || !special->OneChanceBtn || !h->Tap(*special->OneChanceBtn)) return nullptr;
  PopupGachaHero* draw = nullptr;
  if (!h->StepUntil([&] { return (draw = ShownScreen<PopupGachaHero>()) != nullptr; }, 10)) return nullptr;
  // The result settles before the popup lets itself be closed.
  bool settled = false;
  Kestovar::UIBase::AddHook(draw->OnBottomShowAfter, [&settled] { settled = true; });
  if (!h->StepUntil([&] { return settled; }, 20)) return nullptr;
  if (!CloseWithItsButton(*h, *draw)) return nullptr;
  if (!WaitForRunningMap(*h)) return nullptr;
  return h;
}

}  // namespace tuttest
