#include <algorithm>
#include <functional>
#include <string>

#include "core/GameRoot.h"
#include "data/player/EraData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "engine/ui/Toggle.h"
#include "screens/HUDBottom.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "tests/tutorial/ShippedWays.h"
#include "tests/tutorial/TutorialMapArrivals.h"

namespace tuttest {

namespace {

// A returning player in era 3 (subjugation is open) with stage 24 won and the given heroes, who has
// never been to the subjugation page: the subjugation tab, whose first show starts "11".
std::unique_ptr<GameHarness> ArriveWithHeroes(const std::function<void(UserDataSystem&)>& heroes) {
  const std::string save = Kestovar::testing::ReturningPlayersSave([&](UserDataSystem& user) {
    auto& cleared = user.Tutorial;
    cleared.erase(std::remove(cleared.begin(), cleared.end(), "11"), cleared.end());
    ClearMainStages(user, 24);
    StageData& stage = *user.CurMode->StageData();
    while (stage.EraState->CurrentEraProperty.Value() < 3) stage.EraState->IncreaseEra();
    heroes(user);
  });
  auto h = std::make_unique<GameHarness>(Kestovar::testing::ShippedOptions());
  if (!Kestovar::testing::BootFromSave(*h, save) || !SettleInVillage(*h)) return nullptr;
  HUDBottom* bottom = GameRoot::Instance()->UISystem().GetUI<HUDBottom>();
  if (!bottom || bottom->bottomToggles.size() < 5 || !h->Tap(*bottom->bottomToggles[4])) return nullptr;
  if (!WaitForRunningMap(*h)) return nullptr;
  return h;
}

}  // namespace

std::unique_ptr<GameHarness> ArriveAtTutorial11() {
  // Subjugation takes grade-1 heroes that stand in no village slot: six, one of them slotted.
  return ArriveWithHeroes([](UserDataSystem& user) { UnlockHeroes(user, 6, 1); });
}

std::unique_ptr<GameHarness> ArriveAtTutorial11AfterFirstSession() {
  return ArriveWithHeroes([](UserDataSystem& user) {
    for (int hero : {10101, 10202, 10103}) user.SetReward(2, hero, engine::BigInteger(1));
    StageData& stage = *user.CurMode->StageData();
    if (stage.activeHeroSlot.Value() < 1) stage.activeHeroSlot.Value(1);
    stage.EnterSlot(10101, 0);
  });
}

}  // namespace tuttest
