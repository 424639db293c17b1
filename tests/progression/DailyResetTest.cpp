/*
 * Runs one daily reset over a seeded player and checks what it renews, counts up and saves. The
 * constructor gives the state a reset touches values that a reset must change, and Rows supplies
 * the quests to draw from. The tests then enter through UpdateOneSecouds, which needs Init first,
 * or through CheckDailyRefresh, which does not. No test sets the clock here; the expected times
 * need it at 5 March, between 9:00 and one second past noon.
 */
#include <gtest/gtest.h>

#include "data/player/AttendanceData.h"
#include "data/player/DailyProductData.h"
#include "data/player/DungeonData.h"
#include "data/player/QuestData.h"
#include "data/player/ShopData.h"
#include "data/tables/QuestDaily.h"
#include "progression/DailyContentsSystem.h"
#include "tests/support/PlayerFixture.h"

// The day's contents as the reset finds and leaves them: the daily quests, the daily shop, the
// attendance day, the dungeon, the attendance red dot and the save.

namespace {

class DailyResetTest : public PlayerFixture {
 protected:
  // Each seed differs from its value after a reset, so an untouched field shows: wave 4 becomes 1,
  // the remaining time 0 becomes 600, the extra time flag is cleared, attendance 3 becomes 4 and
  // the one shop product goes.
  DailyResetTest() {
    Define("daily_dungeon_admission_time", 600);
    mode().ShopData()->dailyDataList.push_back(std::make_shared<DailyProductData>());
    mode().AttendanceData()->attCount = 3;
    dungeon().Wave.Value(4);
    dungeon().RemainTime.Value(0);
    dungeon().AddTimeChance.Value(true);
  }
  DailyContentsSystem& daily() { return root.DailyContentsSystem(); }
  QuestData& quest() { return *mode().QuestData(); }
  DungeonData& dungeon() { return *mode().DungeonData(); }
  // Advertisement rows are numbered from 1 and the others from 101, so with at most five of them
  // an index up to 5 identifies an advertisement quest.
  void Rows(int ads, int others) {
    for (int i = 0; i < ads + others; ++i) {
      auto row = std::make_shared<Kestovar::QuestDailyData>();
      row->idx(i < ads ? 1 + i : 101 + i);
      row->era_idx(1);
      row->reward_ad(i < ads ? 1 : 0);
      AddRow<Kestovar::QuestDaily>(row, std::to_string(row->idx()));
    }
  }
  static engine::DateTime At(int day, int hour) {
    return engine::DateTime(2024, 3, day, hour, 0, 0, 0, engine::DateTimeKind::Local);
  }
};

TEST_F(DailyResetTest, WithNoStoredTimeTheFirstTickResetsTheDayOnceAndStoresTheNextNineOClock) {
  Rows(5, 8);
  // Zero ticks lies before the current time, so a player without a stored time counts as overdue.
  ASSERT_EQ(mode().dailyResetTime().Ticks(), 0);
  daily().UpdateOneSecouds();
  EXPECT_EQ(quests->subscribes, 0) << "nothing before Init";
  daily().Init();
  daily().UpdateOneSecouds();

  EXPECT_EQ(mode().dailyResetTime(), At(6, 9));
  // All 5 advertisement rows and all 8 others are drawn.
  EXPECT_EQ(quest().DailyQuestValue.size(), 13u);
  EXPECT_EQ(quests->subscribes, 1);
  EXPECT_TRUE(mode().ShopData()->dailyDataList.empty()) << "renewed from a shop table that has no goods";
  EXPECT_EQ(mode().AttendanceData()->attCount, 4);
  EXPECT_EQ(dungeon().Wave.Value(), 1);
  EXPECT_EQ(dungeon().RemainTime.Value(), 600);
  EXPECT_FALSE(dungeon().AddTimeChance.Value());
  EXPECT_GE(notifications->Count(Category::AttendanceGet), 1);
  EXPECT_TRUE(user().saving);

  // The same frame's second check (the attendance popup's) finds tomorrow's time and does nothing.
  user().saving = false;
  const int dots = notifications->Count(Category::AttendanceGet);
  daily().CheckDailyRefresh();
  EXPECT_EQ(mode().AttendanceData()->attCount, 4);
  EXPECT_EQ(quests->subscribes, 1);
  EXPECT_EQ(notifications->Count(Category::AttendanceGet), dots);
  EXPECT_FALSE(user().saving);
}

TEST_F(DailyResetTest, ACheckBeforeTheResetTimeChangesAndSavesNothing) {
  Rows(5, 8);
  quest().DailyQuestValue[5] = std::make_shared<DailyQuestValueData>();
  // One second ahead of noon is enough to hold the reset back. The single quest entry placed above
  // must survive, which shows that no draw replaced it.
  mode().dailyResetTime(At(5, 12).AddSeconds(1));
  daily().CheckDailyRefresh();
  EXPECT_EQ(mode().dailyResetTime(), At(5, 12).AddSeconds(1));
  EXPECT_EQ(quest().DailyQuestValue.size(), 1u);
  EXPECT_EQ(mode().ShopData()->dailyDataList.size(), 1u);
  EXPECT_EQ(mode().AttendanceData()->attCount, 3);
  EXPECT_EQ(dungeon().Wave.Value(), 4);
  EXPECT_FALSE(user().saving);
}

TEST_F(DailyResetTest, DaysAwayAreOneReset) {
  Rows(5, 8);
  // The resets of the 2nd, 3rd, 4th and 5th have all passed, yet attendance rises by one, and the
  // stored time jumps straight to the 6th.
  mode().dailyResetTime(At(2, 9));
  daily().CheckDailyRefresh();
  EXPECT_EQ(mode().AttendanceData()->attCount, 4);
  EXPECT_EQ(mode().dailyResetTime(), At(6, 9));
}

// Too few advertisement quests for a full draw: the reset ends with what the table has.
TEST_F(DailyResetTest, TheFirstResetWithThreeAdvertisementRowsEndsAndDrawsThem) {
  Rows(3, 8);
  daily().CheckDailyRefresh();
  int ads = 0;
  // The comparison adds 1 for an advertisement row and 0 for any other.
  for (const auto& [idx, entry] : quest().DailyQuestValue) ads += idx <= 5;
  EXPECT_EQ(ads, 3);
  EXPECT_EQ(quest().DailyQuestValue.size(), 11u);
  EXPECT_EQ(mode().dailyResetTime(), At(6, 9));
}

}  // namespace
