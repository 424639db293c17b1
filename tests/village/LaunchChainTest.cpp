/*
 * Drives the chain that follows a village start: the second intro, InitPopups and OpenLaunchPopup.
 * A test puts tutorials, stages, units, currencies or a last login into the fixture, calls
 * InGameSystem, then steps the harness so that the requested screens can arrive. What happened is
 * read back from the journal, the screens on show, the analytics list and the stored preferences.
 * Journal and preferences carry over between the rounds of a looping test, so a test that compares
 * them exactly resets them first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ProjectUtility.h"
#include "data/player/AttendanceData.h"
#include "data/player/FarmData.h"
#include "data/tables/ContentsOpen.h"
#include "data/tables/DailyAttendance.h"
#include "engine/platform/Preferences.h"
#include "engine/system/TimeSpan.h"
#include "progression/PopupAttendanceSystem.h"
#include "progression/QuestGuideSystem.h"
#include "screens/Loading.h"
#include "screens/PageIntro.h"
#include "tests/village/ModeTestBed.h"
#include "ui/popups/PopupOfflineReward.h"

namespace modetest {
namespace {

using Kestovar::PopupOfflineReward;
using RecordCountKeys = Kestovar::ConfigEnums::RecordCountKeys;

// Three different amounts, so a top-up that mixed up two currencies would show in the comparisons.
constexpr int kGold = 1000, kEnergy = 50, kGem = 30;

class LaunchChainTest : public ModeTestBed {
 protected:
  // The offline limits are in seconds: the tests use 599.5, just under the minimum of 600, and
  // 3600.7, well inside the range.
  LaunchChainTest() {
    Define("default_gold", kGold);
    Define("default_energe", kEnergy);
    Define("default_gem", kGem);
    Define("offline_min_time", 600);
    Define("offline_max_time", 86400);
  }
  InGameSystem& modes() { return root.InGameSystem(); }
  // Past the early tutorials: the chain takes the returning player's path.
  void ReturningPlayer() {
    ClearTutorial("1");
    ClearTutorial("2");
  }
  // Opens the screen and waits for it.
  template <class T>
  T* Open() {
    // Opening is asynchronous: the screen is looked up one step after the request. The result is
    // null if it has not come up, which is why callers assert on it.
    root.UISystem().OpenUI<T>();
    h.Step();
    return Shown<T>();
  }
  // A collectable first-day attendance reward (the attendance opens with tutorial "4").
  void AttendanceToCollect() {
    ClearTutorial("4");
    auto row = std::make_shared<Kestovar::DailyAttendanceData>();
    row->day(1);
    AddRow<Kestovar::DailyAttendance>(row, "1");
    // The count has to match the row's day, 1, for the reward to be collectable.
    mode().AttendanceData()->attCount = 1;
  }
  // Everything the offline-earnings popup asks for: a hired farmer, the feature open, a login an
  // hour (and a bit) ago.
  void OfflineRewardDue() {
    auto row = std::make_shared<Kestovar::ContentsOpenData>();
    row->idx(static_cast<int>(ProjectUtility::ContentsOpenType::OfflineReward));
    // Stage 1 here is the same stage that is added to stageState below.
    row->stage(1);
    row->value(0);
    AddRow<Kestovar::ContentsOpen>(row, std::to_string(row->idx()));
    // The guard lets a test call this repeatedly on one fixture, as the loop over the missing
    // conditions does.
    if (!stage().stageState.ContainsKey(Kestovar::StageKey{1, -1}))
      stage().stageState.Add(Kestovar::StageKey{1, -1}, std::make_shared<StageClearData>(1, -1, false, 1));
    // An order of 2 stands for one hired farmer; the "no farmer hired" case sets it back to 1.
    stage().FarmState->NextOrder = 2;
    // The odd 0.7 seconds shows that the popup cuts to whole seconds: 3600.7 has to give 3600,
    // where rounding would give 3601.
    mode().LastLoginTime(TimeSystem::GetCurTime() - engine::TimeSpan::FromSeconds(3600.7));
  }
  int OnTutorialEndHandlers() { return tutorial().OnTutorialEnd.Count(); }
};

// ---- The second intro

TEST_F(LaunchChainTest, TheIntroHidesTheEraDisplayOfALoadedQuestColumnAndDoesWithoutOne) {
  // No quest column has been opened yet, so nothing may be journalled and no error logged.
  modes().StartIntro();
  h.Step();
  EXPECT_TRUE(JournalOf("SetEraShow").empty());
  ASSERT_NE(Shown<PageIntro>(), nullptr);
  EXPECT_EQ(Errors(), 0);

  // The first intro is closed before the column opens and the second intro starts.
  Shown<PageIntro>()->Hide();
  h.Step(3);
  ASSERT_NE(Open<HUDQuest>(), nullptr);
  modes().StartIntro();
  // Checked without a step in between: the era display is hidden within StartIntro itself, not
  // when the page arrives.
  EXPECT_EQ(JournalOf("SetEraShow"), std::vector<std::string>{"SetEraShow 0"});
}

TEST_F(LaunchChainTest, TheIntroLoadSlidesTheHudAwayResetsThePreferencesAndTakesTheOverlayOff) {
  auto* hud = Open<TestHudPart>();
  ASSERT_NE(hud, nullptr);
  // Stored as 1 beforehand, so the zeros expected at the end can only come from a reset.
  for (const char* key : {"saveKeyBattleAutoRespawn", "saveKeyBattleSpeed", "saveKeyBattleAutoPotion",
                          "saveKeyBattleAutoNextBattle"})
    engine::Preferences::SetInt(key, 1);
  engine::Preferences::SetInt("PackageRollingOrder", 4);
  overlay().Show(true);

  modes().StartIntro();
  EXPECT_TRUE(overlay().isShow) << "until the intro has loaded";
  h.Step();
  ASSERT_NE(Shown<PageIntro>(), nullptr);
  EXPECT_FALSE(hud->slideState);
  EXPECT_FALSE(overlay().isShow);
  EXPECT_FALSE(overlay().gameObject().activeSelf());
  EXPECT_EQ(engine::Preferences::GetInt("PackageRollingOrder"), 1);
  // The fallback of 7 tells a stored 0 from a key that was merely deleted.
  for (const char* key : {"saveKeyBattleAutoRespawn", "saveKeyBattleSpeed", "saveKeyBattleAutoPotion",
                          "saveKeyBattleAutoNextBattle"})
    EXPECT_EQ(engine::Preferences::GetInt(key, 7), 0) << key;
}

TEST_F(LaunchChainTest, TheIntroCloseStartsTutorialOneAfresh) {
  ClearTutorial("1");
  modes().StartIntro();
  h.Step();
  ASSERT_NE(Shown<PageIntro>(), nullptr);
  // Drops what the opening journalled, so the whole-journal comparison covers the close alone and
  // also fixes the order of its four entries.
  Journal().clear();
  Shown<PageIntro>()->Hide();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"InitTuto 1", "PlayBGM bgm_vorel_main 1", "StartTutorial 1",
                                                 "UpdateNotification 2"}));
  // Taken off the cleared list first, the tutorial starts again instead of only ending.
  EXPECT_EQ(tutorial().ActiveTutorialKey, "1");
  // Starting a tutorial puts it back on the cleared list, so it counts as cleared although it is
  // the active one.
  EXPECT_TRUE(tutorial().IsClearTuto("1"));
}

// ---- The paths of a village start

TEST_F(LaunchChainTest, ANewPlayerGetsTheIntroWhoseTutorialEndFindsTheChainEmpty) {
  int earlier = 0;
  // A handler registered beforehand shows that the chain adds its own without replacing others,
  // and that ending the tutorial still calls the earlier one.
  tutorial().AddTutorialEndHandler([&] { ++earlier; });
  overlay().ShowBlack();
  modes().InitPopups();
  EXPECT_EQ(engine::Preferences::GetString("save_stage_clear_time"),
            std::to_string(TimeSystem::GetCurTime().Ticks()));
  EXPECT_EQ(OnTutorialEndHandlers(), 2) << "one more handler beside the one already there";
  h.Step();
  ASSERT_NE(Shown<PageIntro>(), nullptr);
  EXPECT_FALSE(overlay().isShow);
  // Unlike in the next test, no tutorial is cleared and no unit is owned, so this is a first start
  // and not a retry.
  EXPECT_EQ(Sent("m_tutorial_retry"), 0);

  // Ending the tutorial runs both handlers and leaves the list empty. The two steps after it give
  // the rest of the chain time to fail.
  tutorial().EndTuto();
  EXPECT_EQ(earlier, 1);
  EXPECT_EQ(OnTutorialEndHandlers(), 0);
  h.Step(2);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(LaunchChainTest, AReplayedEarlyTutorialSendsTheRetryEventThenOpensTheIntro) {
  ClearTutorial("1");
  // Tutorial "1" cleared and "2" not, with two units owned, is a state that IsPlayTutorial reports
  // as still in the tutorial.
  Army(2);
  ASSERT_TRUE(modes().IsPlayTutorial());
  modes().InitPopups();
  ASSERT_EQ(analytics->size(), 2u) << "install, then the retry";
  const auto& retry = analytics->back();
  EXPECT_EQ(retry.name, "m_tutorial_retry");
  ASSERT_EQ(retry.args.size(), 1u);
  EXPECT_EQ(retry.args[0]._key, "idx");
  // The index must go out as an integer parameter, not merely hold a value that compares equal to
  // 1.
  EXPECT_EQ(retry.args[0].SentKind(), KvParameter::Kind::Integer);
  EXPECT_EQ(retry.args[0]._value, 1);
  EXPECT_EQ(OnTutorialEndHandlers(), 1);
  EXPECT_TRUE(JournalOf("PlayBGM").size() == 1) << "the music option is on";
  h.Step();
  EXPECT_NE(Shown<PageIntro>(), nullptr);

  tutorial().EndTuto();
  h.Step(2);
  // The tutorial's end resumes the chain but must not send the event a second time.
  EXPECT_EQ(Sent("m_tutorial_retry"), 1);
  EXPECT_EQ(OnTutorialEndHandlers(), 0);
}

TEST_F(LaunchChainTest, AReturningPlayerHearsTheMusicOnlyWithTheMusicOptionOn) {
  ReturningPlayer();
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    // Both rounds share one fixture, so the entry from the round with music would otherwise be
    // counted in the silent one.
    Journal().clear();
    user().Bgm = on;
    modes().InitPopups();
    EXPECT_EQ(JournalOf("PlayBGM").size(), on ? 1u : 0u);
    if (on) {
      EXPECT_EQ(JournalOf("PlayBGM")[0], "PlayBGM bgm_vorel_main 1");
    }
  }
}

// The top-up needs fewer than 2 cleared stages, fewer than 10 units and less gold than the
// default, all at once. The first case sits just inside all three limits (1, 9, 999), and the last
// three each push one value onto its limit.
TEST_F(LaunchChainTest, TheTopUpReplacesTheThreeCurrenciesExactlyWhenThePlayerIsStuckAtTheStart) {
  ReturningPlayer();
  struct Case {
    const char* name;
    int clearedStages, units, money;
    bool topped;
  } cases[] = {
      {"1 stage, 9 units, gold just below", 1, 9, kGold - 1, true},
      {"no stage, no unit, no gold", 0, 0, 0, true},
      {"2 stages", 2, 9, kGold - 1, false},
      {"10 units", 1, 10, kGold - 1, false},
      {"gold at the amount", 1, 9, kGold, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stages and units pile up across rounds unless they are emptied here.
    stage().stageState.Clear();
    stage().ClearUnit();
    for (int i = 0; i < c.clearedStages; ++i) ClearedStage(i + 1);
    Army(c.units);
    mode().Money().Value(engine::BigInteger(c.money));
    mode().Material().Value(kEnergy + 25);  // above the default: the top-up lowers it
    user().Cash.Value(kGem + 5);
    modes().InitPopups();
    // In the first case 999 gold becomes 1000, 75 energy drops to 50 and 35 gems drop to 30. With
    // 2 stages the same 999, 75 and 35 stay as they are.
    EXPECT_EQ(mode().Money().Value(), engine::BigInteger(c.topped ? kGold : c.money));
    EXPECT_EQ(mode().Material().Value(), c.topped ? kEnergy : kEnergy + 25);
    EXPECT_EQ(user().Cash.Value(), c.topped ? kGem : kGem + 5);
  }
}

TEST_F(LaunchChainTest, AReturningPlayersOverlayGoesTwoSecondsAfterTheChain) {
  ReturningPlayer();
  overlay().Show(true);
  modes().InitPopups();
  EXPECT_TRUE(overlay().isShow);
  // The checks at 1.9 and 2.05 seconds bracket the two-second delay without depending on the exact
  // frame.
  h.StepSeconds(1.9);
  EXPECT_TRUE(overlay().isShow);
  h.StepSeconds(0.15);
  EXPECT_FALSE(overlay().isShow);
  EXPECT_EQ(Shown<PageIntro>(), nullptr);
  EXPECT_EQ(OnTutorialEndHandlers(), 0);
}

TEST_F(LaunchChainTest, TheInstallEventIsSentOncePerInstallationAfterTheLaunchPopups) {
  ReturningPlayer();
  modes().InitPopups();
  EXPECT_EQ(Journal().front(), "CheckDailyRefresh") << "the launch popups come first";
  EXPECT_EQ(Sent("install"), 1);
  EXPECT_TRUE(analytics->front().args.empty());
  EXPECT_EQ(engine::Preferences::GetInt("APP_FIRST_OPEN"), 1);
  // One direct repeat and two full mode starts, whose stage arrival calls InitPopups again, must
  // leave the count at one.
  modes().InitPopups();
  StartMode(GameType::Main);
  StartMode(GameType::Main);
  EXPECT_EQ(Sent("install"), 1);
}

TEST_F(LaunchChainTest, TheChainStartsTheQuestGuideAfreshAndDropsTheOfflineCheck) {
  ReturningPlayer();
  // Both flags are raised first, so that finding them down proves the chain lowered them.
  root.GuideSystem().isOn = true;
  root.checkOfflineReward = true;
  modes().InitPopups();
  EXPECT_FALSE(root.GuideSystem().isOn);
  EXPECT_FALSE(root.checkOfflineReward);
}

// ---- The launch popups

TEST_F(LaunchChainTest, TheOlderFixedHeroFlagsAreCarriedIntoTheCountersOnce) {
  // A raised flag lifts an empty counter to exactly 1, even when the flag is 2. A counter already
  // at 1 is not raised again, and a flag of 0 adds nothing.
  struct Case {
    int flag, counter, expected;
  } cases[] = {{1, 0, 1}, {1, 1, 1}, {0, 0, 0}, {2, 0, 1}};
  for (const Case& c : cases) {
    for (auto [key, counter] : {std::pair{"FIX_HERO_GET", RecordCountKeys::FIX_HERO_GET},
                                std::pair{"FIX_HERO_GET_SECOND", RecordCountKeys::FIX_HERO_GET_SECOND}}) {
      SCOPED_TRACE(std::string(key) + " " + std::to_string(c.flag) + " " + std::to_string(c.counter));
      // Counters and preferences are wiped each round, so neither the other key nor an earlier
      // case can influence the result.
      user().RecordCount.clear();
      engine::Preferences::DeleteAll();
      engine::Preferences::SetInt(key, c.flag);
      const int idx = static_cast<int>(counter);
      if (c.counter) user().AddRecordCount(idx, c.counter);
      modes().OpenLaunchPopup();
      EXPECT_EQ(user().GetRecordCount(idx), c.expected);
    }
  }
  // Four cases times two keys make eight calls.
  EXPECT_EQ(JournalOf("CheckDailyRefresh").size(), 8u) << "the daily check runs each time";
}

TEST_F(LaunchChainTest, AnAttendanceRewardOpensItsPopupWhoseCloseOffersTheOfflineEarnings) {
  AttendanceToCollect();
  // Both popups are due at once, so the test shows their order and not just their conditions.
  OfflineRewardDue();
  modes().OpenLaunchPopup();
  h.Step();
  auto* attendance = Shown<PopupAttendanceSystem>();
  ASSERT_NE(attendance, nullptr);
  EXPECT_EQ(JournalOf("Attendance"), std::vector<std::string>{"Attendance Init"});
  h.Step();
  EXPECT_EQ(Shown<PopupOfflineReward>(), nullptr) << "not before the attendance closes";
  attendance->Hide();
  // The offline popup is requested by the attendance's close and needs steps of its own to arrive.
  h.Step(2);
  auto* offline = Shown<PopupOfflineReward>();
  ASSERT_NE(offline, nullptr);
  EXPECT_EQ(offline->offlineSec, 3600);
}

TEST_F(LaunchChainTest, TheOfflineEarningsAreOfferedOnlyWhenEveryConditionHolds) {
  enum class Miss { Nothing, TutorialRuns, NoLogin, NoFarmer, AwayTooShort };
  struct Case {
    const char* name;
    Miss miss;
  } cases[] = {{"every condition", Miss::Nothing},
               {"a tutorial runs", Miss::TutorialRuns},
               {"no login recorded", Miss::NoLogin},
               {"no farmer hired", Miss::NoFarmer},
               {"away just below the minimum", Miss::AwayTooShort}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round first makes every condition hold, then breaks at most one, so a missing popup has
    // a single cause.
    OfflineRewardDue();
    tutorial().running = c.miss == Miss::TutorialRuns;
    // A login time of zero ticks counts as no login recorded.
    if (c.miss == Miss::NoLogin) mode().LastLoginTime(engine::DateTime(0));
    if (c.miss == Miss::NoFarmer) stage().FarmState->NextOrder = 1;
    if (c.miss == Miss::AwayTooShort)
      mode().LastLoginTime(TimeSystem::GetCurTime() - engine::TimeSpan::FromSeconds(599.5));
    modes().OpenLaunchPopup();
    h.Step(2);
    auto* offline = Shown<PopupOfflineReward>();
    EXPECT_EQ(offline != nullptr, c.miss == Miss::Nothing);
    if (offline) {
      EXPECT_EQ(offline->offlineSec, 3600) << "whole seconds";
      // Closed and given a second to go, or the following rounds would still find this popup on
      // show.
      offline->Hide();
      h.StepSeconds(1);
    }
  }
  EXPECT_EQ(Errors(), 0);
}

}  // namespace
}  // namespace modetest
