/*
 * Checks how timed buffs count down and leave the list, how their values are summed, and how the
 * system is reset. The expiry tests set the static game clock and then call UpdateOneSeconds by
 * hand, so no real waiting is involved. Results are read from the buffs themselves and from the
 * list's count and its removal and clear notifications.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CoreTestSupport.h"
#include "core/BuffSystem.h"
#include "data/player/TimeSystem.h"
#include "engine/time/Time.h"

using engine::DateTime;
using engine::testing::Harness;
using Buff = BuffSystem::BuffInfo;

namespace {

// Puts the game clock at `now`.
void ClockAt(DateTime now) {
  // Stores the time at startup, so that adding the seconds elapsed since then gives `now`. With 3
  // s elapsed, 12:00:00 is stored as 11:59:57.
  TimeSystem::standardTime = now.AddSeconds(-engine::Time::realtimeSinceStartup());
}

std::shared_ptr<Buff> MakeBuff(int idx, float value, DateTime end, bool infinity = false, int target = 1) {
  return std::make_shared<Buff>(idx, BuffSystem::BuffType::None, BuffSystem::BuffTarget::None, target, value,
                                infinity, end);
}

}  // namespace

TEST(BuffSystemTest, ABuffReadsZeroThroughItsLastSecondAndGoesAtTheNext) {
  Harness h;
  BuffSystem buffs;
  const DateTime end(2024, 3, 5, 12, 0, 0, 0);
  auto buff = MakeBuff(1, 0.1f, end);
  buffs.BuffList().Add(buff);
  int removed = 0;
  auto sub = buffs.BuffList().Removed().Subscribe([&](const auto&) { ++removed; });

  struct Tick {
    DateTime at;
    int remain;
    bool kept;
  };
  // Remaining time is cut toward zero: 1.5 s left reads 1, and 0.999 s past the end still reads 0.
  // Only a full second past gives -1, which removes the buff. Rounding down instead would drop it
  // up to a second earlier.
  for (const auto& t : std::vector<Tick>{{DateTime(2024, 3, 5, 11, 59, 58, 500), 1, true},
                                         {DateTime(2024, 3, 5, 12, 0, 0, 0), 0, true},
                                         {DateTime(2024, 3, 5, 12, 0, 0, 999), 0, true},
                                         {DateTime(2024, 3, 5, 12, 0, 1, 0), -1, false}}) {
    SCOPED_TRACE(t.at.ToString());
    ClockAt(t.at);
    buffs.UpdateOneSeconds();
    // The test's own pointer keeps the buff readable after it has left the list.
    EXPECT_EQ(buff->RemainTime.Value(), t.remain);
    EXPECT_EQ(buffs.BuffList().Count(), t.kept ? 1 : 0);
  }
  EXPECT_EQ(removed, 1);
}

TEST(BuffSystemTest, InfiniteBuffsKeepTheirTimeAndStay) {
  Harness h;
  BuffSystem buffs;
  auto forever = MakeBuff(1, 0.5f, DateTime(2000, 1, 1), true);
  forever->RemainTime.Value(42);
  buffs.BuffList().Add(forever);
  // Same past end time but finite: its removal proves the tick ran and that only the infinite flag
  // saved the other buff.
  buffs.BuffList().Add(MakeBuff(2, 0.5f, DateTime(2000, 1, 1)));
  ClockAt(DateTime(2024, 3, 5));
  buffs.UpdateOneSeconds();
  ASSERT_EQ(buffs.BuffList().Count(), 1);
  EXPECT_EQ(buffs.BuffList()[0], forever);
  EXPECT_EQ(forever->RemainTime.Value(), 42);
}

TEST(BuffSystemTest, ValuesOfMatchingBuffsAddUp) {
  BuffSystem buffs;
  buffs.BuffList().Add(MakeBuff(1, 0.1f, DateTime(), true, 7));
  buffs.BuffList().Add(MakeBuff(2, 0.25f, DateTime(), true, 7));
  buffs.BuffList().Add(MakeBuff(3, 1.0f, DateTime(), true, 8));
  // 0.1 + 0.25 for target 7; the 1.0 belongs to target 8 and stays out. A target with no buffs
  // sums to zero.
  EXPECT_FLOAT_EQ(buffs.GetValue(BuffSystem::BuffType::None, BuffSystem::BuffTarget::None, 7), 0.35f);
  EXPECT_FLOAT_EQ(buffs.GetValue(BuffSystem::BuffType::None, BuffSystem::BuffTarget::None, 9), 0.0f);
}

TEST(BuffSystemTest, CreateEmptiesTheListAndDropsItsSubscriptions) {
  BuffSystem buffs;
  buffs.BuffList().Add(MakeBuff(1, 0.1f, DateTime(), true));
  bool cleared = false;
  // Subscribed before Create, so it also shows that the existing list is cleared with a
  // notification, not silently replaced.
  auto seen = buffs.BuffList().Cleared().Subscribe([&](const auto&) { cleared = true; });
  bool disposed = false;
  buffs.disposables.Add(engine::rx::Disposable::Create([&] { disposed = true; }));
  buffs.Create();
  EXPECT_TRUE(cleared);
  EXPECT_TRUE(disposed);
  EXPECT_EQ(buffs.BuffList().Count(), 0);
  EXPECT_EQ(buffs.disposables.Count(), 0);
}

TEST(BuffSystemTest, ConstructorSetsTheFieldsAndLeavesTheCasterUnset) {
  Buff buff(5, BuffSystem::BuffType::None, BuffSystem::BuffTarget::None, 3, 0.2f, false,
            DateTime(2024, 1, 1));
  EXPECT_EQ(buff.BuffIdx, 5);
  EXPECT_EQ(buff.TargetIdx, 3);
  // -1 stands for no caster until SetCasterIdx is called.
  EXPECT_EQ(buff.CasterIdx, -1);
  buff.SetCasterIdx(9);
  buff.SetEndTime(DateTime(2024, 2, 1));
  EXPECT_EQ(buff.CasterIdx, 9);
  EXPECT_EQ(buff.EndTime, DateTime(2024, 2, 1));
}
