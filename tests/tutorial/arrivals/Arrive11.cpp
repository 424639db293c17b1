#include "tests/tutorial/TutorialMapArrivals.h"

namespace tuttest {

// Not written yet: the map is started directly in a returning player's village.
std::unique_ptr<GameHarness> ArriveAtTutorial11() {
  return ArriveDirectly("11");
}

}  // namespace tuttest
