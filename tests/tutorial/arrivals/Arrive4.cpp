/*
 * Prepares a save that is ready for an era raise, boots the shipped game from it and taps through
 * the raise until the tutorial's map runs. The save is made first and checked, then the village
 * has to load and settle before its button can be used. A failure on the way returns null;
 * otherwise the caller owns the running harness.
 */
#include <algorithm>
#include <string>

#include "core/GameRoot.h"
#include "data/player/AttendanceData.h"
#include "data/player/EraData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/Era.h"
#include "data/tables/Tables.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/Loading.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "tests/tutorial/TutorialMapArrivals.h"
#include "ui/UISystem.h"
#include "village/InGameFire.h"
#include "village/InGameFireUI.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"
#include "village/PopupEraUpgradeStart.h"

namespace tuttest {

// A returning player in the first era with the torches for the second and today's attendance not
// collected raises the era with the bonfire's button and closes the announcement, whose close starts
// tutorial "4".
std::unique_ptr<GameHarness> ArriveAtTutorial4() {
  // Set at the very end of the callback, so an early return in there leaves it false and the game
  // is not booted from a half-made save.
  bool made = false;
  const std::string save = Kestovar::testing::ReturningPlayersSave([&made](UserDataSystem& user) {
    std::erase(user.Tutorial, std::string("4"));
    StageData* stage = Kestovar::PlayerContext::Stage();
    auto eras = Kestovar::PlayerContext::Table<Kestovar::Era>();
    auto second = eras ? eras->GetData(2) : nullptr;
    AttendanceData* attendance = user.CurMode ? user.CurMode->AttendanceData().get() : nullptr;
    if (!stage || !stage->EraState || !second || !attendance || attendance->attCount < 1) return;
    stage->EraState->CurrentEraProperty.Value(1);
    // The player gets exactly the amount in the second era's row, while standing in era 1.
    stage->EraState->EraItemProperty.Value(second->item_value());
    // Taking the current count off the rewarded days makes today's reward uncollected. The check
    // above ensures that the count is at least 1.
    std::erase(attendance->attRewardDayList, attendance->attCount);
    made = true;
  });
  if (!made) return nullptr;
  auto harness = std::make_unique<GameHarness>(Kestovar::testing::ShippedOptions());
  GameHarness& h = *harness;
  if (!Kestovar::testing::BootFromSave(h, save)) return nullptr;
  GameRoot& root = *GameRoot::Instance();
  InGameTycoon* village = nullptr;
  if (!h.StepUntil([&] { return (village = root.InGameSystem().GetInGame<InGameTycoon>()) != nullptr; }, 5))
    return nullptr;
  // The village's launch has settled.
  if (!h.StepUntil([&] { return root.Loading && !root.Loading->gameObject().activeInHierarchy(); }, 10))
    return nullptr;
  h.StepSeconds(2);
  InGameFire* fire = village->curInGameStage ? village->curInGameStage->InGameFire() : nullptr;
  engine::ui::Button* raise = fire && fire->progressUI ? fire->progressUI->eraUpBtn.get() : nullptr;
  // Finding the button is not enough: it must also become active within 3 s before it is tapped.
  if (!raise || !h.StepUntil([&] { return raise->gameObject().activeInHierarchy(); }, 3)) return nullptr;
  if (!h.Tap(*raise)) return nullptr;
  PopupEraUpgradeStart* start = nullptr;
  if (!h.StepUntil(
          [&] {
            // Fetched anew on each try, so a wait that succeeds leaves a popup that is both loaded
            // and active.
            start = root.UISystem().GetUI<PopupEraUpgradeStart>();
            return start && start->gameObject().activeInHierarchy();
          },
          3))
    return nullptr;
  h.StepSeconds(2);
  if (!start->closeBtn || !h.Tap(*start->closeBtn)) return nullptr;
  if (!WaitForRunningMap(h)) return nullptr;
  return harness;
}

}  // namespace tuttest
