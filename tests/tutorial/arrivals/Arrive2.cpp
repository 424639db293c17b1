#include "tests/tutorial/TutorialMapArrivals.h"
#include "tests/tutorial/TutorialStageWin.h"

namespace tuttest {

// The second stage won by a player who has played tutorial "1" only.
std::unique_ptr<GameHarness> ArriveAtTutorial2() {
  return ArriveByWinning(2, {"1"});
}

}  // namespace tuttest
