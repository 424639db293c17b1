/*
 * Runs the registered tutorial maps in two settings: on the test bed, where maps are started by
 * key and skipped by calling their runner, and in a booted game, where a tap on the skip button
 * ends one. The fixture registers the map assets in the harness's catalog before a test body
 * starts, so StartTutorial can find them. Start and end hooks write to a shared journal, and the
 * tests read it together with the recorded analytics and attribution events.
 */
#include <algorithm>

#include "data/player/UserDataSystem.h"
#include "engine/ui/Button.h"
#include "tests/core/GameRootFixture.h"
#include "tests/tutorial/TutorialTestBed.h"
#include "tutorial/TutorialAssets.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"

namespace tuttest {
namespace {

class TutorialAssetsTest : public TutorialTestBed {
 protected:
  TutorialAssetsTest() { Kestovar::TutorialAssets::RegisterAssets(h.catalog()); }
};

TEST_F(TutorialAssetsTest, EveryTutorialMapLoadsRunsAndEnds) {
  struct Case {
    const char* key;
    int idx;
  };
  for (const Case& c : {Case{"1", 1}, Case{"2", 2}, Case{"3", 3}, Case{"4", 4}, Case{"5", 5},
                        Case{"101", 101}, Case{"102", 102}, Case{"9", 9}, Case{"11", 11}}) {
    SCOPED_TRACE(c.key);
    // The journal and both event lists carry over from one pass to the next, so without this the
    // counts of one and front() would speak for an earlier map.
    Journal().clear();
    analytics->clear();
    attribution->clear();
    tutorial().OnTutorialStart = [] { Journal().push_back("start hook"); };
    tutorial().OnTutorialEnd = [] { Journal().push_back("end hook"); };
    tutorial().StartTutorial(c.key);
    h.Step();
    // A written map waits here for the village it points at, which this bed has not: it is skipped.
    const bool written = tutorial().IsActive("");
    // Only a map that is still running is skipped; one that ended by itself has already fired its
    // end hook, and both kinds must show exactly one.
    if (written) {
      ASSERT_TRUE(tutorial().CurrentMap);
      tutorial().CurrentMap->OnClickSkip();
      h.Step(2);
    }
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "start hook"), 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "end hook"), 1);
    EXPECT_FALSE(tutorial().IsActive(""));
    EXPECT_FALSE(tutorial().IsActiveTutoProperty.Value());
    if (!written) ASSERT_EQ(Sequences(), std::vector<int64_t>{1});
    ASSERT_FALSE(analytics->empty());
    EXPECT_EQ(analytics->front().Int("idx"), c.idx);
    EXPECT_EQ(Count(*analytics, "m_tutorial_finish"), c.idx == 4 ? 1 : 0);
    EXPECT_EQ(Count(*attribution, "m_tutorial_finish"), 0);
    h.Step();
    EXPECT_EQ(uiRoot->transform().childCount(), 0);
  }
  EXPECT_EQ(Errors(), 0);
}

TEST_F(TutorialAssetsTest, AMapOfATestIsKeptOverTheShippedOne) {
  auto catalogWithFixture = [](engine::AssetCatalog& catalog) {
    // The constructor has already registered the assets in this catalog, so the test's map goes in
    // over them and the second RegisterAssets must leave it alone.
    Kestovar::TutorialMapBuilder::Register(
        catalog, "Tutorial_3", 3, [](Kestovar::TutorialMapBuilder& map) { map.AddStep<WaitStep>("Wait"); });
    Kestovar::TutorialAssets::RegisterAssets(catalog);
  };
  catalogWithFixture(h.catalog());
  tutorial().StartTutorial("3");
  h.Step(2);
  EXPECT_TRUE(tutorial().IsActive("3"));
}

TEST(TutorialShippedTest, TheBootedGameRunsATutorialFromItsOwnMaps) {
  BootedGame game;
  ASSERT_TRUE(game.Boot());
  auto& tutorial = game.root().TutorialSystem();
  int ended = 0;
  tutorial.AddTutorialEndHandler([&] { ++ended; });
  tutorial.StartTutorial("2");
  // The map waits for the player at its first conversation; its skip button ends it.
  auto skipShown = [&] {
    // Each link is checked before the next is followed, because the predicate can run in frames
    // where no map or button exists yet.
    return tutorial.CurrentMap && tutorial.CurrentMap->skipBtn &&
           tutorial.CurrentMap->skipBtn->gameObject().activeInHierarchy();
  };
  ASSERT_TRUE(game.h.StepUntil(skipShown, 2));
  EXPECT_TRUE(game.h.Tap(*tutorial.CurrentMap->skipBtn));
  EXPECT_TRUE(game.h.StepUntil([&] { return ended == 1; }, 2));
  EXPECT_FALSE(tutorial.IsActive(""));
  EXPECT_TRUE(tutorial.IsClearTuto("2"));
  EXPECT_EQ(game.h.Find("//Tutorial_2"), nullptr);
  EXPECT_EQ(game.h.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace tuttest
