#include "data/player/IUserDataMode.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "tests/tutorial/TutorialMapArrivals.h"
#include "tests/tutorial/TutorialStageWin.h"

namespace tuttest {

// The fourth stage won by a player who has played tutorials "1" and "2" and has no hero yet: every
// hero slot empty and none of them open.
std::unique_ptr<GameHarness> ArriveAtTutorial3() {
  return ArriveByWinning(4, {"1", "2"}, [](UserDataSystem& user) {
    StageData& record = *user.CurMode->StageData();
    for (int i = 0; i < record.HeroSlot.Count(); ++i) record.HeroSlot.Set(i, -1);
    record.activeHeroSlot.Value(0);
  });
}

}  // namespace tuttest
