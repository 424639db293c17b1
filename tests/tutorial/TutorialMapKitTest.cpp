// The map kit's skip flag, and the ledger's word on a map that ends with its switches still on.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "tests/tutorial/TutorialTestBed.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/maps/MapKit.h"

namespace tuttest {
namespace {

using Kestovar::TutorialMapBuilder;

// Looks maps up by address on top of the shared test bed, giving null or false when the map is
// absent.
class TutorialMapKitTest : public TutorialTestBed {
 protected:
  TutorialMap* Running(const std::string& address) const {
    engine::GameObject* map = MapObject(address);
    return map ? map->GetComponent<TutorialMap>() : nullptr;
  }
  // False also covers a missing map or button, so a false result alone does not prove that the map
  // is running.
  bool SkipShown(const std::string& address) const {
    TutorialMap* map = Running(address);
    return map && map->skipBtn && map->skipBtn->gameObject().activeInHierarchy();
  }
};

TEST_F(TutorialMapKitTest, TheSkipButtonShowsFromTheMarkedStepOnAndStays) {
  Map("Tutorial_2", 2, [](TutorialMapBuilder& map) {
    map.AddStep<WaitStep>("Before");
    // Only the middle step is marked, so the checks can tell hidden before it, shown at it and
    // still shown after it.
    Kestovar::MapKit::ShowSkipFrom(map.AddStep<WaitStep>("Marked"));
    map.AddStep<WaitStep>("After");
  });
  tutorial().StartTutorial("2");
  h.Step(2);
  EXPECT_FALSE(SkipShown("Tutorial_2"));
  StepOf<WaitStep>("Tutorial_2", "Before")->Done();
  h.Step(2);
  EXPECT_TRUE(SkipShown("Tutorial_2"));
  StepOf<WaitStep>("Tutorial_2", "Marked")->Done();
  h.Step(2);
  EXPECT_TRUE(StepOf<WaitStep>("Tutorial_2", "After")->started);
  EXPECT_TRUE(SkipShown("Tutorial_2"));
}

TEST_F(TutorialMapKitTest, AMapEndingByItsLastStepWithASwitchStillOnIsNamedInAWarning) {
  engine::Time::timeScale(1);
  Map("Tutorial_2", 2, [](TutorialMapBuilder& map) {
    map.AddStep<SwitchOnStep>("On");
    map.AddStep<WaitStep>("Wait");
  });
  Map("Tutorial_3", 3, [](TutorialMapBuilder& map) {
    map.AddStep<SwitchOnStep>("On");
    map.AddStep<WaitStep>("Wait");
  });
  tutorial().StartTutorial("2");
  h.Step();
  // Finishing the last step ends the map normally while the first step's switch is still on, the
  // case the warning is for.
  StepOf<WaitStep>("Tutorial_2", "Wait")->Done();
  h.Step(2);
  EXPECT_FALSE(gSwitch) << "the ledger still puts it back";
  // The ledger keeps the name of the switch after undoing it, which is how a later check can still
  // report it.
  EXPECT_EQ(tutorial().UndoLedger().LeftAtLastEnd(), std::vector<std::string>{"switch"});
  int warned = 0;
  for (const auto& line : h.logs())
    if (line.message.find("Tutorial map 'Tutorial_2' ended with switches still on: switch") !=
        std::string::npos)
      ++warned;
  EXPECT_EQ(warned, 1);

  // A skip is what the ledger is for: no word of it.
  h.ClearLogs();
  tutorial().StartTutorial("3");
  h.Step();
  // The second map has the same steps, so the skip is the one difference in how it ends.
  Running("Tutorial_3")->OnClickSkip();
  h.Step(2);
  EXPECT_FALSE(gSwitch);
  EXPECT_EQ(h.CountLogs(engine::LogType::Warning), 0);
}

}  // namespace
}  // namespace tuttest
