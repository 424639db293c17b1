/*
 * Brings a shipped game to the start of a tutorial map. A key is passed on to that map's own
 * arrival function, while the direct way boots a returning player's save that lacks the key and
 * starts the map itself. Each way gives back a live harness or null, so callers check the pointer
 * before touching the game.
 */
#include "tests/tutorial/TutorialMapArrivals.h"

#include <algorithm>

#include "core/GameRoot.h"
#include "data/player/UserDataSystem.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "tests/tutorial/TutorialMapPlayer.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialSystem.h"

namespace tuttest {

std::unique_ptr<GameHarness> ArriveAtTutorial(const std::string& key) {
  if (key == "1") return ArriveAtTutorial1();
  if (key == "2") return ArriveAtTutorial2();
  if (key == "3") return ArriveAtTutorial3();
  if (key == "4") return ArriveAtTutorial4();
  if (key == "5") return ArriveAtTutorial5();
  if (key == "9") return ArriveAtTutorial9();
  if (key == "11") return ArriveAtTutorial11();
  if (key == "101") return ArriveAtTutorialAdsFree();
  if (key == "102") return ArriveAtTutorialStarterPack();
  return nullptr;
}

bool WaitForRunningMap(GameHarness& h, double seconds) {
  // Being queued is not enough: the map must also have a current step, and it is looked up afresh
  // on each check.
  return h.StepUntil([] { return RunningMap() != nullptr && RunningMap()->curEntity; }, seconds);
}

std::unique_ptr<GameHarness> ArriveDirectly(const std::string& key) {
  const std::string save = Kestovar::testing::ReturningPlayersSave([&](UserDataSystem& user) {
    auto& cleared = user.Tutorial;
    auto forget = [&cleared](const std::string& k) {
      cleared.erase(std::remove(cleared.begin(), cleared.end(), k), cleared.end());
    };
    forget(key);
    // A save with "4" cleared counts "3" cleared as well.
    if (key == "3") forget("4");
  });
  auto h = std::make_unique<GameHarness>(Kestovar::testing::ShippedOptions());
  if (!Kestovar::testing::BootFromSave(*h, save)) return nullptr;
  // The village's launch has settled.
  h->StepSeconds(3);
  TutorialSystem& tutorial = GameRoot::Instance()->TutorialSystem();
  bool started = false;
  // The callback captures a local by reference, so it must be cleared before this function
  // returns, on success and failure alike.
  tutorial.OnTutorialStart = [&started] { started = true; };
  tutorial.StartTutorial(key);
  // A map whose steps all end at once is over in the frame it starts.
  const bool ok =
      h->StepUntil([&] { return started && (RunningMap() == nullptr || RunningMap()->curEntity); }, 10);
  tutorial.OnTutorialStart = nullptr;
  if (!ok) return nullptr;
  return h;
}

}  // namespace tuttest
