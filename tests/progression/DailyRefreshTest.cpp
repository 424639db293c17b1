/*
 * Runs the daily refresh check against a pinned clock and watches only the stored reset time. Each
 * test sets the clock and a stored time in March 2024, runs the check directly or through the
 * one-second tick, and reads the time back. The clock is static, so the destructor returns it to
 * zero ticks.
 */
#include <gtest/gtest.h>

#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "data/player/IUserDataMode.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "engine/testing/Harness.h"
#include "progression/DailyContentsSystem.h"

namespace {

struct DailyRefreshTest : ::testing::Test {
  DailyRefreshTest() { root.UserData().ChangeDataMode(DataState::Main); }
  ~DailyRefreshTest() override {
    TimeSystem::standardTime = engine::DateTime(0, engine::DateTimeKind::Local);
  }
  IUserDataMode& mode() { return *root.UserData().CurMode; }
  DailyContentsSystem& daily() { return root.DailyContentsSystem(); }
  static engine::DateTime At(int day, int hour, int minute = 0) {
    return engine::DateTime(2024, 3, day, hour, minute, 0, 0, engine::DateTimeKind::Local);
  }

  engine::testing::Harness h;
  GameRoot root{Kestovar::app::ShippedEntries()};
};

TEST_F(DailyRefreshTest, ThePassedResetMovesToTheNextNineOClock) {
  // The stored reset, 1 March at 9:00, has passed in each case. The next one lies strictly after
  // now: 8:59 gives 9:00 the same day, but exactly 9:00 gives the 6th.
  struct Case {
    const char* name;
    engine::DateTime now, next;
  } cases[] = {{"before nine", At(5, 8, 59), At(5, 9)},
               {"at nine", At(5, 9), At(6, 9)},
               {"in the evening", At(5, 21, 30), At(6, 9)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimeSystem::standardTime = c.now;
    mode().dailyResetTime(At(1, 9));
    daily().CheckDailyRefresh();
    EXPECT_EQ(mode().dailyResetTime(), c.next);
  }
}

TEST_F(DailyRefreshTest, AResetStillAheadChangesNothing) {
  TimeSystem::standardTime = At(5, 8);
  mode().dailyResetTime(At(5, 9));
  daily().CheckDailyRefresh();
  EXPECT_EQ(mode().dailyResetTime(), At(5, 9));
}

TEST_F(DailyRefreshTest, TheSecondTickRunsTheSameCheckOnlyOnceInitialised) {
  TimeSystem::standardTime = At(5, 12);
  mode().dailyResetTime(At(1, 9));
  // Noon is past the stored time, yet this tick leaves it alone because Init has not run.
  daily().UpdateOneSecouds();
  EXPECT_EQ(mode().dailyResetTime(), At(1, 9));
  daily().Init();
  daily().UpdateOneSecouds();
  EXPECT_EQ(mode().dailyResetTime(), At(6, 9));
}

}  // namespace
