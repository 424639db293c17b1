/*
 * Checks which LocalPush rows become device notifications, with which text and at which moment.
 * The fixture fills the tables and sets the game clock and the device clock apart, EverythingAhead
 * creates a player state in which five rows have something to wait for, and the tests then vary
 * that state. Scheduling is driven by a pause of the plugin system or by ScheduleAll directly, and
 * the result is read back from the scripted notification client. The last two tests leave the
 * fixture aside and cover the resume and a single notification.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/player/TimeSystem.h"
#include "data/player/HeroData.h"
#include "data/tables/LocalPush.h"
#include "data/tables/Localize.h"
#include "data/tables/LocalizeExtention.h"
#include "engine/testing/Harness.h"
#include "platform/LocalNotification.h"
#include "platform/LocalPushScheduler.h"
#include "platform/PluginSystem.h"
#include "sdk/testing/ScriptedNotifications.h"
#include "sdk/testing/ScriptedSdk.h"
#include "tests/support/PlayerFixture.h"
#include "tests/platform/PlatformGame.h"

namespace {

// Fixture tables with every LocalPush row from 1 to 8, the game clock at 2024-03-05 12:00 and the
// device's own clock at 17:00 local, five hours ahead of it.
class LocalPushSchedulerTest : public PlayerFixture {
 protected:
  LocalPushSchedulerTest() {
    sdk.Install();
    // 8:00 UTC plus 9 * 60 = 540 minutes gives the 17:00. Because the clocks disagree, a fire time
    // built from the game clock would be 18000 s off and miss the 0.05 s tolerance used below.
    h.SetDeviceUtcNow(engine::DateTime(2024, 3, 5, 8, 0, 0, 0, engine::DateTimeKind::Utc));
    h.SetUtcOffset(9 * 60);
    // Rows 3, 6 and 8 are filled like the others, so their absence from the results is the
    // scheduler's choice and not a gap in the table.
    for (int idx = 1; idx <= 8; ++idx) {
      auto row = std::make_shared<Kestovar::LocalPushData>();
      row->idx(idx);
      row->title("str_push_title_" + std::to_string(idx));
      row->desc("str_push_desc_" + std::to_string(idx));
      AddRow<Kestovar::LocalPush>(row, std::to_string(idx));
      Text(row->title(), "Title " + std::to_string(idx));
      Text(row->desc(), "Text " + std::to_string(idx));
    }
    // Row 2 is expected exactly this many seconds after the pause.
    Define("offline_max_time", 7200);
  }
  // Both language columns get the same text, so a lookup gives the same result from either.
  void Text(const std::string& key, const std::string& text) {
    auto row = std::make_shared<Kestovar::LocalizeData>();
    row->idx(key);
    row->en(text);
    row->ko(text);
    AddRow<Kestovar::Localize>(row, key);
  }
  // Everything ahead: a hero healed in an hour, the draws in 10 and 20 minutes, the reset in 5000 s.
  void EverythingAhead() {
    // Two recoveries of different length: row 1 is expected at 3600 s, so the later one decides
    // and the 100 s one does not.
    Recovering(1001, 3600);
    Recovering(1002, 100);
    // Tutorial "3" opens the two draws, rows 4 and 5, and tutorial "4" opens the reset, row 7.
    // Without them those rows stay silent even with a time ahead.
    ClearTutorial("3");
    ClearTutorial("4");
    stage().normalFreeGachaTime = In(600).Ticks();
    stage().specialFreeGachaTime = In(1200).Ticks();
    mode().dailyResetTime(In(5000));
  }
  // The end of the recovery is stored as ticks of the game clock. An entry with the same index is
  // replaced, so running this again for a hero resets the recovery instead of adding another.
  void Recovering(int idx, double seconds) {
    auto hero = std::make_shared<HeroData>(idx, 1, 0, In(seconds).Ticks(), 0, false, HeroData::TierList{},
                                           HeroData::TierList{}, HeroData::TierList{}, std::vector<int>{},
                                           std::vector<bool>{});
    hero->SetRecoveryNow(true);
    stage().HeroState[idx] = hero;
  }
  // A moment on the game clock, not the device's; a negative argument gives one already past.
  static engine::DateTime In(double seconds) { return TimeSystem::GetCurTime().AddSeconds(seconds); }
  std::vector<sdk::LocalNotification> Scheduled() const { return sdk.notifications().Scheduled(); }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const auto& n : Scheduled()) titles.push_back(n.title);
    return titles;
  }

  // Declared before sdk, so it is built first and destroyed last.
  engine::testing::Harness h;
  sdk::testing::ScriptedSdk sdk;
};

TEST_F(LocalPushSchedulerTest, APauseLeavesOneReminderPerRowWhoseMomentLiesAheadOnTheDevicesClock) {
  EverythingAhead();
  // Taken from the device clock, because that is the clock the fire times are measured against.
  const engine::DateTime deviceNow = engine::DateTime::Now();
  root.PluginSystem().OnApplicationPause(true);
  const auto scheduled = Scheduled();
  // The seconds follow from the fixture: 3600 is the longer recovery, 7200 is offline_max_time,
  // 600 and 1200 are the two draws, and 5000 is the daily reset.
  struct Expected {
    int idx;
    double seconds;
  } expected[] = {{1, 3600}, {2, 7200}, {4, 600}, {5, 1200}, {7, 5000}};
  ASSERT_EQ(scheduled.size(), std::size(expected));
  auto texts = tables->GetTable<Kestovar::Localize>();
  for (size_t i = 0; i < scheduled.size(); ++i) {
    const auto& n = scheduled[i];
    const std::string idx = std::to_string(expected[i].idx);
    SCOPED_TRACE(idx);
    EXPECT_EQ(n.title, Kestovar::LocalizeExtention::GetString(*texts, "str_push_title_" + idx));
    EXPECT_EQ(n.text, Kestovar::LocalizeExtention::GetString(*texts, "str_push_desc_" + idx));
    EXPECT_EQ(n.title, "Title " + idx);
    EXPECT_NEAR((n.fireTime - deviceNow).TotalSeconds(), expected[i].seconds, 0.05);
    // The same payload for every row; nothing about the row travels in it.
    EXPECT_EQ(n.intentData, R"({"title":"Notification 1", "data":"200"})");
    EXPECT_EQ(n.channelId, "Kestovar");
  }
}

TEST_F(LocalPushSchedulerTest, ARowWithNothingAheadOrWithItsContentClosedGetsNoReminder) {
  struct Case {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> titles;
  } cases[] = {
      {"nothing recovering",
       [this] { stage().HeroState.clear(); },
       {"Title 2", "Title 4", "Title 5", "Title 7"}},
      {"free draws already open",
       [this] {
         // A moment 60 s past and a stored -1 both mean there is nothing to wait for, so rows 4
         // and 5 drop out.
         stage().normalFreeGachaTime = In(-60).Ticks();
         stage().specialFreeGachaTime = -1;
       },
       {"Title 1", "Title 2", "Title 7"}},
      {"gacha locked",
       [this] {
         // The draw times stay ahead here; the missing tutorial alone removes both rows.
         auto& cleared = user().Tutorial;
         cleared.erase(std::remove(cleared.begin(), cleared.end(), "3"), cleared.end());
       },
       {"Title 1", "Title 2", "Title 7"}},
      {"era tutorial not cleared",
       [this] {
         auto& cleared = user().Tutorial;
         cleared.erase(std::remove(cleared.begin(), cleared.end(), "4"), cleared.end());
       },
       {"Title 1", "Title 2", "Title 4", "Title 5"}},
      {"reset due, half a second left on the draw",
       [this] {
         // A default DateTime silences row 7. Half a second is too little for row 4, while row 5,
         // at 1200 s, keeps its reminder.
         mode().dailyResetTime(engine::DateTime());
         stage().normalFreeGachaTime = In(0.5).Ticks();
       },
       {"Title 1", "Title 2", "Title 5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the reminders and changes of the previous case are undone
    // first; otherwise its titles would still be in the list.
    sdk.notifications().CancelAll();
    user().Tutorial.clear();
    EverythingAhead();
    c.change();
    // The return value counts the reminders made, not the rows looked at.
    EXPECT_EQ(Kestovar::LocalPushScheduler::ScheduleAll(), static_cast<int>(c.titles.size()));
    EXPECT_EQ(Titles(), c.titles);
  }
}

TEST_F(LocalPushSchedulerTest, RowsThreeSixAndOthersNeverGetAReminder) {
  EverythingAhead();
  // 3, 6 and 8 have a table row, 0 and -1 have none; both kinds answer with an empty optional.
  for (int idx : {3, 6, 8, 0, -1}) {
    EXPECT_FALSE(Kestovar::LocalPushScheduler::SecondsUntil(idx).has_value()) << idx;
  }
  Kestovar::LocalPushScheduler::ScheduleAll();
  for (const auto& title : Titles()) {
    EXPECT_NE(title, "Title 3");
    EXPECT_NE(title, "Title 6");
    EXPECT_NE(title, "Title 8");
  }
}

TEST_F(LocalPushSchedulerTest, ARowWhoseTextIsMissingIsSkippedWithAnErrorNamingItsKey) {
  EverythingAhead();
  auto row = tables->GetTable<Kestovar::LocalPush>()->GetData(2);
  // Changes the row in the table itself. Row 2 would otherwise be due, so the count falls from
  // five to 4 while the rows after it are still scheduled.
  row->desc("str_push_desc_missing");
  // Drops earlier messages, so the single error counted below comes from ScheduleAll.
  h.ClearLogs();
  EXPECT_EQ(Kestovar::LocalPushScheduler::ScheduleAll(), 4);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Title 1", "Title 4", "Title 5", "Title 7"}));
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 1);
  ASSERT_FALSE(h.logs().empty());
  EXPECT_NE(h.logs().back().message.find("str_push_desc_missing"), std::string::npos);
  for (const auto& n : Scheduled()) EXPECT_EQ(n.text.find("empty!!"), std::string::npos);
}

TEST_F(LocalPushSchedulerTest, EveryPauseSchedulesAfresh) {
  EverythingAhead();
  root.PluginSystem().OnApplicationPause(true);
  sdk.notifications().CancelAll();  // the resume
  // Ten seconds on, row 2 must again be a full 7200 s ahead; a fire time kept from the first pause
  // would be only 7190 s away.
  h.StepSeconds(10);
  const engine::DateTime deviceNow = engine::DateTime::Now();
  root.PluginSystem().OnApplicationPause(true);
  ASSERT_EQ(Scheduled().size(), 5u);
  EXPECT_EQ(Scheduled()[1].title, "Title 2");
  EXPECT_NEAR((Scheduled()[1].fireTime - deviceNow).TotalSeconds(), 7200, 0.05);
}

TEST(LocalNotificationTest, TheNextResumeCancelsThePausesReminders) {
  platform_test::PlatformGame game;
  ASSERT_TRUE(game.Boot());
  game.h.Pause();
  EXPECT_FALSE(game.h.sdk().notifications().Scheduled().empty());
  game.h.StepSeconds(10);
  game.h.Resume(10);
  // The check follows one more frame, so the cancelling may happen in the resume or in the step
  // after it.
  game.h.Step();
  EXPECT_TRUE(game.h.sdk().notifications().Scheduled().empty());
}

TEST(LocalNotificationTest, AReminderFiresThatManySecondsFromTheDevicesNowWithTheGamesChannel) {
  GameHarness h;
  h.SetDeviceUtcNow(engine::DateTime(2030, 1, 2, 3, 4, 5, 0, engine::DateTimeKind::Utc));
  const engine::DateTime now = engine::DateTime::Now();
  // The half second matters: rounding 90.5 to whole seconds would miss by 0.5 against a tolerance
  // of 0.01.
  LocalNotification::CallNotification(77, 90.5, "T", "C");
  const auto scheduled = h.sdk().notifications().Scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].title, "T");
  EXPECT_EQ(scheduled[0].text, "C");
  EXPECT_NEAR((scheduled[0].fireTime - now).TotalSeconds(), 90.5, 0.01);
  // The clock was set in UTC, yet the fire time has to be handed over as local time.
  EXPECT_EQ(scheduled[0].fireTime.Kind(), engine::DateTimeKind::Local);
  LocalNotification::AllClearNotification();
  EXPECT_TRUE(h.sdk().notifications().Scheduled().empty());
}

}  // namespace
