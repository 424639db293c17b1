/*
 * Checks how the attendance record counts days, starts a new cycle and remembers collected
 * rewards. A test adds DailyAttendance rows when it needs a cycle length, sets the record's fields
 * directly, calls the methods and then reads back the fields, the save flag, the reported events
 * and the number of re-evaluations of the AttendanceGet category. The rows have to be in place
 * before the call, because the last day of the cycle comes from them.
 */
#include "data/player/AttendanceData.h"
#include "data/tables/DailyAttendance.h"
#include "tests/support/PlayerFixture.h"

namespace {

class AttendanceDataTest : public PlayerFixture {
 protected:
  // Create evaluates the categories once; the tests count the re-evaluations after it.
  AttendanceDataTest() {
    notifications->Create();
    notifications->updates.clear();
  }
  AttendanceData& attendance() { return *mode().AttendanceData(); }
  // A DailyAttendance cycle of days 1..days.
  void Cycle(int days) {
    for (int day = 1; day <= days; ++day) {
      auto row = std::make_shared<Kestovar::DailyAttendanceData>();
      row->day(day);
      AddRow<Kestovar::DailyAttendance>(row, std::to_string(day));
    }
  }
  void Collected() {
    attendance().attRewardDayList = {1, 2, 3};
    attendance().attRewardWeekList = {7};
  }
};

TEST_F(AttendanceDataTest, PassingTheLastDayStartsANewCycle) {
  Cycle(7);
  attendance().attCount = 7;
  attendance().rotationCount = 2;
  // Day 7 is the last of the seven rows, so one more day wraps to 1, empties both reward lists and
  // raises rotationCount from 2 to 3.
  Collected();

  attendance().AddAttendDay();

  EXPECT_EQ(attendance().attCount, 1);
  EXPECT_TRUE(attendance().attRewardDayList.empty());
  EXPECT_TRUE(attendance().attRewardWeekList.empty());
  EXPECT_EQ(attendance().rotationCount, 3);
  EXPECT_EQ(attendance().lastDay, 7);
  EXPECT_TRUE(user().saving);
  EXPECT_EQ(notifications->Count(Category::AttendanceGet), 1);
}

TEST_F(AttendanceDataTest, ADayInsideTheCycleOnlyCountsAndRechecksTheDot) {
  Cycle(7);
  attendance().attCount = 3;
  Collected();
  attendance().AddAttendDay();
  EXPECT_EQ(attendance().attCount, 4);
  EXPECT_EQ(attendance().attRewardDayList.size(), 3u);
  EXPECT_EQ(attendance().rotationCount, 0);
  // The wrap to a new cycle asks for a save; an ordinary day, here 3 to 4, does not.
  EXPECT_FALSE(user().saving);
  EXPECT_EQ(notifications->Count(Category::AttendanceGet), 1);
}

TEST_F(AttendanceDataTest, CheckingTheCountRepairsItWithoutANewCycleFromZero) {
  Cycle(7);
  struct Case {
    int count;
    int after;
    int rotations;
  };
  // Counts below 1 are raised to 1 without a rotation. Day 7 still belongs to the cycle and stays,
  // while 8 lies past it and becomes day 1 of the next rotation.
  for (const Case& c : {Case{0, 1, 0}, Case{-3, 1, 0}, Case{5, 5, 0}, Case{7, 7, 0}, Case{8, 1, 1}}) {
    attendance().attCount = c.count;
    attendance().rotationCount = 0;
    attendance().CheckAttCount();
    EXPECT_EQ(attendance().attCount, c.after) << c.count;
    EXPECT_EQ(attendance().rotationCount, c.rotations) << c.count;
  }
  EXPECT_EQ(notifications->Count(Category::AttendanceGet), 0);
}

TEST_F(AttendanceDataTest, ACollectedRewardIsRecordedAndReportedOnce) {
  stage().AddStageData({9, -1});
  attendance().rotationCount = 2;

  // The repeated call is ignored, and the call with false goes to the other reward list, so three
  // calls give two events and two re-evaluations.
  attendance().SetRewarded(3, true);
  attendance().SetRewarded(3, true);
  attendance().SetRewarded(3, false);

  EXPECT_TRUE(attendance().IsRewarded(3, true));
  EXPECT_TRUE(attendance().IsRewarded(3, false));
  EXPECT_FALSE(attendance().IsRewarded(4, true));
  EXPECT_EQ(attendance().attRewardDayList, std::vector<int>{3});
  ASSERT_EQ(events->size(), 2u);
  EXPECT_EQ((*events)[0].name, "m_attendance");
  EXPECT_EQ((*events)[0].Param("stage"), "9");
  EXPECT_EQ((*events)[0].Param("count"), "2");
  EXPECT_EQ((*events)[0].Param("idx"), "3");
  EXPECT_EQ((*events)[1].name, "m_attendance_bonus");
  EXPECT_EQ(notifications->Count(Category::AttendanceGet), 2);
}

// Without the table the length of the cycle is unknown: the days go on and nothing collected is lost.
TEST_F(AttendanceDataTest, WithoutAttendanceRowsNoCycleEnds) {
  attendance().attCount = 4;
  Collected();
  attendance().AddAttendDay();
  attendance().CheckAttCount();
  EXPECT_EQ(attendance().attCount, 5);
  EXPECT_EQ(attendance().attRewardDayList.size(), 3u);
  EXPECT_EQ(attendance().rotationCount, 0);
  // A missing table counts as a warning, not an error, and only AddAttendDay moves the count, from
  // 4 to 5.
  EXPECT_GE(log.Count(engine::LogType::Warning), 1);
  EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
