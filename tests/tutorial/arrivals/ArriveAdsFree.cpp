#include <string>

#include "core/GameRoot.h"
#include "data/player/UserDataSystem.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "tests/tutorial/ShippedWays.h"
#include "tests/tutorial/TutorialMapArrivals.h"

namespace tuttest {

// A returning player who is not ads-free, with stages 1 to 11 cleared and a strong army, wins stage
// 12 from the stage map and closes the result: the next-page flow starts "101" in the village.
std::unique_ptr<GameHarness> ArriveAtTutorialAdsFree() {
  const std::string save = Kestovar::testing::ReturningPlayersSave([](UserDataSystem& user) {
    ClearMainStages(user, 11);
    StrongArmy(user);
  });
  auto h = std::make_unique<GameHarness>(Kestovar::testing::ShippedOptions());
  if (!Kestovar::testing::BootFromSave(*h, save) || !SettleInVillage(*h)) return nullptr;
  if (!WinMainStage(*h, 12)) return nullptr;
  if (!WaitForRunningMap(*h)) return nullptr;
  return h;
}

}  // namespace tuttest
