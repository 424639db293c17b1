// The rules every one of the nine tutorial maps keeps, checked over all of them: its number, its
// canvas on the top layer, no step kind that never ends by itself; every target there when its step
// starts, the skip button shown while a step waits, its own steps switching back what they switched
// on; and a skip at any step leaving the game in free play.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "core/GameRoot.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "tests/tutorial/TutorialMapArrivals.h"
#include "tests/tutorial/TutorialMapChecks.h"
#include "tests/tutorial/TutorialMapPlayer.h"
#include "tutorial/TutorialAssets.h"
#include "tutorial/TutorialEntity.h"
#include "tutorial/TutorialEntityWaitClaw.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/maps/MapKit.h"
#include "ui/UISystem.h"

namespace tuttest {
namespace {

struct MapOf {
  const char* address;
  int tutoNum;
};

const std::map<std::string, MapOf>& Maps() {
  static const std::map<std::string, MapOf> maps = {{"1", {"Tutorial_1", 1}},
                                                    {"2", {"Tutorial_2", 2}},
                                                    {"3", {"Tutorial_3", 3}},
                                                    {"4", {"Tutorial_4", 4}},
                                                    {"5", {"Tutorial_5", 5}},
                                                    {"9", {"Tutorial_9", 9}},
                                                    {"11", {"Tutorial_11", 11}},
                                                    {"101", {"Tutorial_AdsFree", 101}},
                                                    {"102", {"Tutorial_StarterPack", 102}}};
  return maps;
}

const std::vector<std::string> kKeys(std::begin(kMapKeys), std::end(kMapKeys));

// The skip table has one row per (map, step) up to this many steps; rows past a map's length skip at
// once.
constexpr int kMostSteps = 48;

// The number of steps of a map, from its template alone.
int StepCount(const std::string& address) {
  engine::testing::Harness bare;
  Kestovar::TutorialAssets::RegisterAssets(bare.catalog());
  engine::Ref<engine::GameObject> map = bare.catalog().BuildNow(address, nullptr);
  return map ? static_cast<int>(map->GetComponentsInChildren<TutorialEntity>(true).size()) : 0;
}

TEST(TutorialMapsTableTest, EachMapCarriesItsNumberItsTopCanvasAndNoStepThatNeverEnds) {
  GameHarness h(Kestovar::testing::ShippedOptions());
  h.loadComplete = [] { return GameRoot::LoadComplete; };
  ASSERT_TRUE(h.BootToLoadComplete());
  TutorialSystem& tutorial = GameRoot::Instance()->TutorialSystem();
  for (const char* key : kMapKeys) {
    SCOPED_TRACE(key);
    const MapOf& expected = Maps().at(key);
    ASSERT_EQ(tutorial.LoadMapData.count(key), 1u);
    EXPECT_EQ(tutorial.LoadMapData.at(key), expected.address);
    engine::Ref<engine::GameObject> obj =
        engine::Engine::Current().catalog().BuildNow(expected.address, nullptr);
    ASSERT_TRUE(obj);
    auto* map = obj->GetComponent<TutorialMap>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->tutoNum, expected.tutoNum);
    auto* canvas = obj->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingLayerName(), Kestovar::UISystem::STR_SORTINGLAYER_TOP);
    ASSERT_TRUE(map->skipBtn);
    EXPECT_FALSE(map->skipBtn->gameObject().activeSelf()) << "hidden until a step shows it";
    bool skipShown = false;
    const auto steps = obj->GetComponentsInChildren<TutorialEntity>(true);
    EXPECT_LE(static_cast<int>(steps.size()), kMostSteps) << "the skip table does not reach its last steps";
    for (TutorialEntity* step : steps) {
      skipShown = skipShown || Kestovar::MapKit::ShowsSkip(*step);
      EXPECT_FALSE(IsExcludedKind(*step)) << step->gameObject().name();
      if (dynamic_cast<TutorialEntityWaitClaw*>(step))
        EXPECT_TRUE(skipShown) << step->gameObject().name() << " waits for the skip without showing it";
    }
    engine::Destroy(obj.get());
    h.Step();
  }
}

class TutorialMapPlayedTest : public ::testing::TestWithParam<std::string> {};

// Played from its start to its end: every target is there when its step starts, the skip button shows
// while any step waits, no step stops for something missing, and the map's own steps switched back
// what it switched on (the undo ledger had nothing left to do).
TEST_P(TutorialMapPlayedTest, PlayedToItsEndFindsEveryTargetAndSwitchesBackWhatItSwitchedOn) {
  const std::string key = GetParam();
  std::unique_ptr<GameHarness> game = ArriveAtTutorial(key);
  ASSERT_TRUE(game);
  GameHarness& h = *game;
  TutorialSystem& tutorial = GameRoot::Instance()->TutorialSystem();
  if (!RunningMap()) GTEST_SKIP() << "every step of the map ended in the frame it started";
  int ended = 0;
  tutorial.AddTutorialEndHandler([&] { ++ended; });
  TutorialMapPlayer player(h);
  ASSERT_TRUE(player.Play()) << "held at " << (player.seen.empty() ? "" : player.seen.back().name);
  h.Step(2);
  for (const auto& s : player.seen) {
    SCOPED_TRACE(s.name);
    EXPECT_TRUE(s.targetPresent) << Kestovar::TutorialIdentName(s.kind.id);
    if (s.waited) EXPECT_TRUE(s.skipShown) << "waits with no skip button";
    EXPECT_TRUE(s.popupAnimated) << s.popup << " has not the standard show and hide animator";
  }
  EXPECT_TRUE(player.refusedTaps.empty()) << Joined(player.refusedTaps);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(tutorial.UndoLedger().LeftAtLastEnd().empty()) << Joined(tutorial.UndoLedger().LeftAtLastEnd());
  EXPECT_TRUE(TutorialStateLeft().empty()) << Joined(TutorialStateLeft());
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryMap, TutorialMapPlayedTest, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return "Tutorial" + info.param; });

class TutorialMapSkipTest : public ::testing::TestWithParam<std::tuple<std::string, int>> {};

// Skipped at a step that waits: the game is back in free play, the end hook has run once and the
// back key opens the exit dialog.
TEST_P(TutorialMapSkipTest, SkippedAtThisStepLeavesTheGameInFreePlay) {
  const auto& [key, index] = GetParam();
  if (index >= StepCount(Maps().at(key).address)) GTEST_SKIP() << "the map is shorter";
  std::unique_ptr<GameHarness> game = ArriveAtTutorial(key);
  ASSERT_TRUE(game);
  GameHarness& h = *game;
  TutorialSystem& tutorial = GameRoot::Instance()->TutorialSystem();
  if (!RunningMap()) GTEST_SKIP() << "every step of the map ended in the frame it started";
  int ended = 0;
  tutorial.AddTutorialEndHandler([&] { ++ended; });
  TutorialMapPlayer player(h);
  ASSERT_TRUE(player.Play(index));
  TutorialMap* map = RunningMap();
  ASSERT_NE(map, nullptr) << "the map ended before step " << index;
  // An instant step is over before anyone could skip there; the step after it has its own row.
  if (player.seen.empty() || player.seen.back().index != index) GTEST_SKIP() << "an instant step";
  // The player sees the step, then skips.
  h.Step(3);
  if (RunningMap() != map || map->curEntity.get() == nullptr) GTEST_SKIP() << "over before the skip";
  ASSERT_TRUE(h.Tap(*map->skipBtn)) << "the skip button is not there to tap";
  ASSERT_TRUE(h.StepUntil([] { return RunningMap() == nullptr; }, 3));
  h.Step(2);
  EXPECT_TRUE(TutorialStateLeft().empty()) << Joined(TutorialStateLeft());
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(BackKeyOpensTheExitDialog(h));
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryMapAndStep, TutorialMapSkipTest,
                         ::testing::Combine(::testing::ValuesIn(kKeys), ::testing::Range(0, kMostSteps)),
                         [](const auto& info) {
                           return "Tutorial" + std::get<0>(info.param) + "_Step" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace tuttest
