/*
 * Drives the root frame by frame and checks its one-second tick, the back key, pause and resume,
 * game type changes, delayed callbacks and reward flights. Tests that need the whole game boot it
 * first and then swap systems or hooks for recording ones, since the root must exist before
 * anything on it can be replaced. The others put a bare root on a plain harness. Time moves only
 * by stepping the harness, so the counts and delays can be checked against exact numbers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/RewardScreens.h"
#include "core/TimerSystem.h"
#include "data/player/IUserDataMode.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "heroes_shop/BoostSystem.h"
#include "heroes_shop/FlyADSystem.h"
#include "progression/AchievementSystem.h"
#include "progression/DailyContentsSystem.h"
#include "progression/QuestGuideSystem.h"
#include "screens/PopupDimFadeInOut.h"
#include "sdk/testing/ScriptedNativeBridge.h"
#include "sdk/testing/ScriptedNotifications.h"
#include "tests/core/GameRootFixture.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"

namespace {

using Log = std::shared_ptr<std::vector<std::string>>;

// The log is a shared pointer, so the recorder, owned by the root, and the test write to and read
// from the same list.
struct RecordingBoost : BoostSystem {
  explicit RecordingBoost(Log log) : log(std::move(log)) {}
  void UpdateOneSeconds() override { log->push_back("Boost"); }
  Log log;
};
// The override ties this spelling to the base class; renaming the method on one side only stops
// the build.
struct RecordingAchievement : AchievementSystem {
  explicit RecordingAchievement(Log log) : log(std::move(log)) {}
  void UpdateOneSecouds() override { log->push_back("Achievement"); }
  Log log;
};
struct RecordingDaily : DailyContentsSystem {
  explicit RecordingDaily(Log log) : log(std::move(log)) {}
  void UpdateOneSecouds() override { log->push_back("DailyContents"); }
  Log log;
};
// Counts its calls in a number instead of the shared log, so work done in each frame does not mix
// with the order of the one-second tick.
struct RecordingFlyAd : FlyADSystem {
  void Update() override { ++updates; }
  int updates = 0;
};
struct RecordingGuide : QuestGuideSystem {
  void Update() override { ++updates; }
  int updates = 0;
};
// Answers yes for any tutorial name, so a test needs no real tutorial in progress.
struct RunningTutorial : TutorialSystem {
  bool IsActive(const std::string&) const override { return true; }
};

// A booted game whose tick work is recorded; the counter starts at zero.
struct TickedGame : BootedGame {
  // A constructor cannot use the ASSERT macros, which return from the function, so a failed boot
  // is reported and the body goes on. The systems are replaced after the boot, which leaves the
  // start-up to the real ones.
  TickedGame() {
    EXPECT_TRUE(Boot());
    auto& r = root();
    r.Replace<BoostSystem>(std::make_unique<RecordingBoost>(ticks));
    r.Replace<AchievementSystem>(std::make_unique<RecordingAchievement>(ticks));
    r.Replace<DailyContentsSystem>(std::make_unique<RecordingDaily>(ticks));
    auto flyAd = std::make_unique<RecordingFlyAd>();
    // The raw pointer is taken before the move. The root owns the object from then on, so the
    // pointer holds only until that system is replaced or the game ends.
    flyAds = flyAd.get();
    r.Replace<FlyADSystem>(std::move(flyAd));
    auto guide = std::make_unique<RecordingGuide>();
    guides = guide.get();
    r.Replace<QuestGuideSystem>(std::move(guide));
    r.TimerSystem().RabbitTimer = [log = ticks] { log->push_back("Timer"); };
    // The frames of the boot may have left a part of a second in the counter.
    r.deltaTime = 0;
  }
  // Each tick writes "Boost" once, so these entries count the ticks.
  int TickCount() const { return static_cast<int>(std::count(ticks->begin(), ticks->end(), "Boost")); }

  Log ticks = std::make_shared<std::vector<std::string>>();
  RecordingFlyAd* flyAds = nullptr;
  RecordingGuide* guides = nullptr;
};

// Four frames of 0.25 bring the counter from 0 to 1.0, and the tick comes in the frame after that,
// the fifth. A tick uses up one second, so the next ones follow four frames apart, in frames 9 and
// 13.
TEST(GameRootFrameTest, QuarterSecondFramesTickInTheFifthNinthAndThirteenthFrames) {
  TickedGame game;
  game.h.SetFixedDelta(0.25);
  game.h.Step();  // the delta of this frame is the new one from here on
  game.root().deltaTime = 0;
  game.ticks->clear();
  std::vector<int> tickFrames;
  for (int frame = 1; frame <= 14; ++frame) {
    const int before = game.TickCount();
    game.h.Step();
    if (game.TickCount() > before) tickFrames.push_back(frame);
  }
  EXPECT_EQ(tickFrames, (std::vector<int>{5, 9, 13}));
  // The first four entries are those of the first tick and show the order of work within it.
  EXPECT_EQ(std::vector<std::string>(game.ticks->begin(), game.ticks->begin() + 4),
            (std::vector<std::string>{"Boost", "Timer", "Achievement", "DailyContents"}));
}

TEST(GameRootFrameTest, ALongFrameGivesOneTickPerFrameAndTheRestCarriesOver) {
  TickedGame game;
  game.h.StepWith(3.5);
  game.root().deltaTime = 3.5f;  // as if the long frame came with an empty counter
  game.ticks->clear();
  std::vector<int> perFrame;
  for (int frame = 0; frame < 4; ++frame) {
    const int before = game.TickCount();
    game.h.StepWith(0.001);
    perFrame.push_back(game.TickCount() - before);
  }
  // The counter starts at 3.5 and four frames add 0.004. The first three frames tick once each and
  // take one second each, so the fourth finds too little and 0.504 stays behind. A long frame is
  // thus caught up over several frames, not in a burst.
  EXPECT_EQ(perFrame, (std::vector<int>{1, 1, 1, 0}));
  EXPECT_NEAR(game.root().deltaTime, 0.5f + 0.004f, 1e-4);
}

TEST(GameRootFrameTest, TheVillageOnlyWorkRunsInMainButTheTickRunsInTheTutorial) {
  TickedGame game;
  auto& root = game.root();
  // The type is set directly, without the callback and scene work of ChangeGameType.
  root.CurGameType = GameType::Tutorial;
  game.h.StepSeconds(2.5);
  EXPECT_EQ(game.flyAds->updates, 0);
  EXPECT_EQ(game.guides->updates, 0);
  // From an empty counter, 2.5 seconds hold two whole ticks.
  EXPECT_GE(game.TickCount(), 2);
  root.CurGameType = GameType::Main;
  game.h.Step(3);
  // Three steps give three updates: this work runs per frame, not per second.
  EXPECT_EQ(game.flyAds->updates, 3);
  EXPECT_EQ(game.guides->updates, 3);
}

TEST(GameRootFrameTest, BeforeLoadingCompletesTheFrameWorkDoesNothing) {
  BootedGame game;
  // The held load keeps the start-up waiting, so Boot gives up after two seconds, when the root
  // already exists but loading is not complete.
  game.h.loader().Hold("Tables");
  EXPECT_FALSE(game.Boot(2));
  auto& root = game.root();
  root.TimerSystem().RabbitTimer = [] { ADD_FAILURE() << "ticked before loading completed"; };
  game.h.StepSeconds(2);
  game.h.PressBack();
  game.h.Step(2);
  // The counter has not moved either, so no stored time bursts into ticks once loading ends.
  EXPECT_EQ(root.deltaTime, 0.0f);
  EXPECT_TRUE(game.messages->empty());
}

TEST(GameRootFrameTest, BackWithoutAPopupAsksToExitAndConfirmQuitsAfterARealSecond) {
  BootedGame game;
  ASSERT_TRUE(game.Boot());
  game.h.PressBack();
  game.h.Step(2);
  ASSERT_EQ(game.messages->size(), 1u);
  // A copy, so the callbacks stay usable whatever is added to the message list later.
  const auto dialog = game.messages->front();
  EXPECT_TRUE(dialog.twoButtons);
  EXPECT_EQ(dialog.yesKey, "str_confirm");
  EXPECT_EQ(dialog.noKey, "str_button_cancel");
  EXPECT_TRUE(dialog.clickHide);
  EXPECT_FALSE(dialog.title.empty());

  // Time standing still does not keep the game from quitting.
  game.h.SetTimeScale(0);
  game.h.Step();
  auto& user = game.root().UserData();
  // With the old file gone, a file found after onYes can only come from the save made on
  // confirming.
  std::filesystem::remove(user.GetSaveFilePath());
  dialog.onYes();
  EXPECT_TRUE(std::filesystem::exists(user.GetSaveFilePath()));
  EXPECT_EQ(user.CurMode->LastLoginTime(), TimeSystem::GetCurTime());
  // The time scale is 0, yet the quit comes between 0.9 and 1.1 stepped seconds, so its one-second
  // delay runs on unscaled time.
  game.h.StepSeconds(0.9);
  EXPECT_EQ(game.h.sdk().native().exitCount(), 0);
  game.h.StepSeconds(0.2);
  EXPECT_EQ(game.h.sdk().native().exitCount(), 1);
}

TEST(GameRootFrameTest, BackWithAnOpenPopupOnlyClosesIt) {
  BootedGame game;
  ASSERT_TRUE(game.Boot());
  auto& ui = game.root().UISystem();
  // A fade kept up by its owner.
  ui.OpenUI<PopupDimFadeInOut>([](PopupDimFadeInOut& fade) { fade.Init({}, false); });
  ASSERT_TRUE(game.h.StepUntil([&] { return ui.GetOpenPopupLastUI() != nullptr; }, 3));
  game.h.StepSeconds(1);
  game.h.PressBack();
  game.h.Step(2);
  // Back was used up by the popup and did not also ask to exit.
  EXPECT_TRUE(game.messages->empty());
  // Closing gets a second to finish; it need not be done in the frame of the key press.
  game.h.StepSeconds(1);
  EXPECT_EQ(ui.GetOpenPopupLastUI(), nullptr);
}

TEST(GameRootFrameTest, BackIsIgnoredWhileATutorialRuns) {
  BootedGame game;
  ASSERT_TRUE(game.Boot());
  game.root().Replace<TutorialSystem>(std::make_unique<RunningTutorial>());
  game.h.PressBack();
  game.h.Step(2);
  EXPECT_TRUE(game.messages->empty());
}

TEST(GameRootFrameTest, PauseSavesAndRecordsTheLoginTime) {
  BootedGame game;
  ASSERT_TRUE(game.Boot());
  auto& user = game.root().UserData();
  // Both traces are cleared first, the file and the login time, so whatever is found afterwards
  // was written by the pause.
  std::filesystem::remove(user.GetSaveFilePath());
  user.CurMode->LastLoginTime(engine::DateTime());
  game.h.Pause();
  game.h.Step();
  EXPECT_TRUE(std::filesystem::exists(user.GetSaveFilePath()));
  EXPECT_NE(user.CurMode->LastLoginTime().Ticks(), 0);
}

TEST(GameRootFrameTest, ResumeMovesTheLoginTimeOnlyOutsideTutorialsAndWhenOneWasRecorded) {
  // "plain" meets both conditions and each other case breaks one of them: the time moves only when
  // no tutorial runs and a login was recorded. A default DateTime stands for no recorded login.
  struct Case {
    const char* name;
    bool tutorial;
    bool recorded;
    bool moves;
  } cases[] = {
      {"plain", false, true, true}, {"tutorial", true, true, false}, {"never logged", false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BootedGame game;
    ASSERT_TRUE(game.Boot());
    auto& root = game.root();
    if (c.tutorial) root.Replace<TutorialSystem>(std::make_unique<RunningTutorial>());
    // Ten minutes in the past, so that a move to the current time cannot give an equal value.
    const engine::DateTime before =
        c.recorded ? TimeSystem::GetCurTime().AddSeconds(-600) : engine::DateTime();
    root.UserData().CurMode->LastLoginTime(before);
    const int cancels = game.h.sdk().notifications().CountCalls("CancelAll");
    root.OnApplicationPause(false);
    // The notifications are cancelled once in each case, also where the login time stays.
    EXPECT_EQ(game.h.sdk().notifications().CountCalls("CancelAll"), cancels + 1);
    EXPECT_EQ(root.UserData().CurMode->LastLoginTime() != before, c.moves);
  }
}

TEST(GameRootFrameTest, ChangeGameTypeIgnoresTheCurrentTypeUntilInitGameType) {
  BootedGame game;
  ASSERT_TRUE(game.Boot());
  auto& root = game.root();
  int called = 0;
  root.ChangeGameType(GameType::Main, false, [&] { ++called; });
  ASSERT_TRUE(game.h.StepUntil([&] { return called == 1; }, 3));
  // Main is already the current type, so the request is dropped together with its callback. The
  // second of stepping shows that the callback is not merely late.
  root.ChangeGameType(GameType::Main, false, [&] { ++called; });
  game.h.StepSeconds(1);
  EXPECT_EQ(called, 1);
  // Resetting to None makes Main count as a change again.
  root.InitGameType();
  EXPECT_EQ(root.CurGameType, GameType::None);
  root.ChangeGameType(GameType::Main, false, [&] { ++called; });
  // The type changes within the call, while the callback may come some frames later and is waited
  // for.
  EXPECT_EQ(root.CurGameType, GameType::Main);
  EXPECT_TRUE(game.h.StepUntil([&] { return called == 2; }, 3));
}

TEST(GameRootFrameTest, WaitHelpersCountFrameEndsAndScaledTime) {
  engine::testing::Harness h;
  auto& root = engine::GameObject::Create("Root")->AddComponent<GameRoot>();
  int now = 0;
  // A wait of zero frames calls back inside the call, before any step.
  root.WaitFrameAndCallback(0, [&] { ++now; });
  EXPECT_EQ(now, 1);

  int frames = 0;
  // A wait of two frames is still open after the first step and ends with the second.
  root.WaitFrameAndCallback(2, [&] { ++frames; });
  h.Step();
  EXPECT_EQ(frames, 0);
  h.Step();
  EXPECT_EQ(frames, 1);

  int waited = 0;
  h.SetTimeScale(0);
  h.Step();
  // Three stepped seconds at scale 0 do not shorten this wait. It needs one second of scaled time
  // and ends within the 1.1 seconds at scale 1.
  root.WaitTimeAndCallback(1, [&] { ++waited; });
  h.StepSeconds(3);
  EXPECT_EQ(waited, 0);
  h.SetTimeScale(1);
  h.StepSeconds(1.1);
  EXPECT_EQ(waited, 1);
}

// A root that is no scene object (as the tests and tools hold it) still runs its waits, on a host
// of its own that goes with the root: a wait the root did not live to end never calls back.
TEST(GameRootFrameTest, ARootWithoutASceneObjectRunsItsWaitsWhileItLives) {
  engine::testing::Harness h;
  // The counters live outside the block, so a callback arriving after the root's end would still
  // write to a valid variable and be noticed.
  int frames = 0, waited = 0, afterDeath = 0;
  {
    GameRoot root;
    root.WaitFrameAndCallback(2, [&] { ++frames; });
    root.WaitTimeAndCallback(0.5f, [&] { ++waited; });
    h.Step();
    h.Step();
    EXPECT_EQ(frames, 1);
    h.StepSeconds(0.6);
    EXPECT_EQ(waited, 1);
    // Left open on purpose: the block ends before its second has passed.
    root.WaitTimeAndCallback(1, [&] { ++afterDeath; });
  }
  h.StepSeconds(2);
  EXPECT_EQ(afterDeath, 0);
  // The waits' host object has gone with the root too.
  EXPECT_EQ(engine::GameObject::Find("GameRootWaits"), nullptr);
}

TEST(GameRootFrameTest, MultipleRewardsAreGrantedAtOnceAndFlyOneDelayApart) {
  BootedGame game;
  ASSERT_TRUE(game.Boot());
  auto& root = game.root();
  struct Launch {
    float x;
    double at;
  };
  std::vector<Launch> launches;
  std::vector<std::function<void()>> landings;
  // Stands in for the flying icons and keeps each landing callback, so the test decides when an
  // icon lands.
  root.goodsFlightLauncher = [&](const GameRoot::GoodsFlight& f) {
    launches.push_back({f.start.x, engine::Time::time()});
    landings.push_back(f.landing);
  };
  std::vector<engine::BigInteger> shownOffsets;
  Kestovar::RewardScreens::Current().HoldBackCurrency = [&](int idx, const engine::BigInteger& offset) {
    if (idx == 3) shownOffsets.push_back(offset);
    return true;
  };
  const int gems = root.UserData().Cash.Value();
  int ended = 0;
  const double start = engine::Time::time();
  // The three lists run in parallel: reward i has type 1, index 3 and amount 10, 20 or 30, which
  // makes 60 in all.
  root.PlayMultiGoodsEffect(0.5f, {1, 1, 1}, {3, 3, 3}, {10, 20, 30}, [&] { ++ended; });
  // Granted at the call, held back on the top bar until the icons land.
  EXPECT_EQ(root.UserData().Cash.Value(), gems + 60);
  ASSERT_FALSE(shownOffsets.empty());
  EXPECT_EQ(shownOffsets.back(), engine::BigInteger(-60));

  game.h.StepSeconds(1.2);
  ASSERT_EQ(launches.size(), 3u);
  // The start points are spread evenly, 270 apart.
  const float xs[] = {270, 540, 810};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(launches[i].x, xs[i]);
    // With a delay of 0.5 the launches fall at 0, 0.5 and 1.0 seconds, all within the 1.2 seconds
    // stepped above.
    EXPECT_NEAR(launches[i].at - start, 0.5 * i, 0.02);
  }
  // Each landing gives back its own amount: -60 + 10 = -50, then + 20 = -30, then + 30 = 0.
  landings[0]();
  EXPECT_EQ(shownOffsets.back(), engine::BigInteger(-50));
  landings[1]();
  landings[2]();
  EXPECT_EQ(shownOffsets.back(), engine::BigInteger(0));
  // The end callback runs once per reward, not once for the whole set.
  EXPECT_EQ(ended, 3);
  // Landing changes only what is displayed; adding to the balance here as well would pay the
  // reward twice.
  EXPECT_EQ(root.UserData().Cash.Value(), gems + 60);
}

TEST(GameRootFrameTest, RewardsAreNotLostWhileTimeStandsStill) {
  BootedGame game;
  ASSERT_TRUE(game.Boot());
  auto& root = game.root();
  int launched = 0;
  root.goodsFlightLauncher = [&](const GameRoot::GoodsFlight&) { ++launched; };
  game.h.SetTimeScale(0);
  game.h.Step();
  const int gems = root.UserData().Cash.Value();
  root.PlayMultiGoodsEffect(1.0f, {1, 1}, {3, 3}, {5, 7});
  game.h.StepSeconds(3);
  // The first icon has no delay and flies. The second waits for one second of scaled time, which
  // does not pass here, yet its 7 is already in the balance with the first 5.
  EXPECT_EQ(launched, 1);
  EXPECT_EQ(root.UserData().Cash.Value(), gems + 12);
}

TEST(GameRootFrameTest, RewardLandingPointsFollowTheOpenHudParts) {
  engine::testing::Harness h;
  GameRoot root;
  // The two hooks return points that are easy to tell apart: the button is at (1, 2, 3) and a
  // currency has its index as x.
  root.landingPoints.dungeonButton = [] { return engine::Vector3{1, 2, 3}; };
  root.landingPoints.hudCurrency = [](int idx) { return engine::Vector3{static_cast<float>(idx), 0, 0}; };
  struct Case {
    int type, idx;
    engine::Vector3 at;
  } cases[] = {{3, 501, {1, 2, 3}}, {3, 503, {1, 2, 3}}, {3, 301, {0, 0, 0}},
               {1, 2, {2, 0, 0}},   {2, 1001, {0, 0, 0}}, {3, 101, {0, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.idx));
    const auto at = root.GetRewardEndPos(c.type, c.idx, false);
    EXPECT_EQ(at.x, c.at.x);
    EXPECT_EQ(at.y, c.at.y);
    EXPECT_EQ(at.z, c.at.z);
  }
}

}  // namespace
