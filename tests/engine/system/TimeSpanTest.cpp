/*
 * Checks how TimeSpan is built from real amounts, split into components and kept within its range.
 * The value is a count of ticks of 100 nanoseconds. The From functions round to whole
 * milliseconds, whereas the constructor takes ticks as they are. Results out of range stop at
 * MinValue or MaxValue and log a warning.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/system/TimeSpan.h"
#include "engine/testing/LogCapture.h"

using engine::TimeSpan;

namespace {

TEST(TimeSpanTest, RealAmountsRoundToTheMillisecondHalfAwayFromZero) {
  struct Case {
    // A pointer to the factory lets one table cover all the units.
    TimeSpan (*from)(double);
    double value;
    int64_t ticks;
  };
  // One millisecond is 10,000 ticks: 1.23456 s is 1234.56 ms, which rounds to 1235 ms and
  // 12,350,000 ticks.
  const Case cases[] = {
      {TimeSpan::FromSeconds, 1.0, 10'000'000},     {TimeSpan::FromSeconds, 0.0004, 0},
      {TimeSpan::FromSeconds, 0.0005, 10'000},      {TimeSpan::FromSeconds, -0.0005, -10'000},
      {TimeSpan::FromSeconds, 1.23456, 12'350'000}, {TimeSpan::FromMilliseconds, 2.5, 30'000},
      {TimeSpan::FromMilliseconds, -2.5, -30'000},  {TimeSpan::FromMinutes, 1.5, 900'000'000},
      {TimeSpan::FromHours, 0.5, 18'000'000'000},   {TimeSpan::FromDays, 1, 864'000'000'000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.from(c.value).Ticks(), c.ticks);
  }
}

TEST(TimeSpanTest, Components) {
  // Five different amounts, so that swapped components would show.
  const TimeSpan t(1 * TimeSpan::TicksPerDay + 2 * TimeSpan::TicksPerHour + 3 * TimeSpan::TicksPerMinute +
                   4 * TimeSpan::TicksPerSecond + 5 * TimeSpan::TicksPerMillisecond);
  EXPECT_EQ(t.Days(), 1);
  EXPECT_EQ(t.Hours(), 2);
  EXPECT_EQ(t.Minutes(), 3);
  EXPECT_EQ(t.Seconds(), 4);
  EXPECT_EQ(t.Milliseconds(), 5);
  const TimeSpan n = -t;
  // Components are cut toward zero and carry the sign; rounding down would give -2 days here.
  EXPECT_EQ(n.Days(), -1);
  EXPECT_EQ(n.Hours(), -2);
  EXPECT_EQ(n.Seconds(), -4);
  EXPECT_EQ(n.Duration(), t);
  EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(90).TotalMinutes(), 1.5);
  EXPECT_DOUBLE_EQ(TimeSpan(5).TotalSeconds(), 5e-7);
}

TEST(TimeSpanTest, OutOfRangeSaturatesWithAWarning) {
  engine::testing::LogCapture log;
  EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue);
  EXPECT_EQ(TimeSpan::FromDays(-1e300), TimeSpan::MinValue);
  EXPECT_EQ(TimeSpan::FromSeconds(INFINITY), TimeSpan::MaxValue);
  EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero);
  EXPECT_EQ(TimeSpan::MaxValue + TimeSpan(1), TimeSpan::MaxValue);
  EXPECT_EQ(TimeSpan::MinValue - TimeSpan(1), TimeSpan::MinValue);
  EXPECT_EQ(-TimeSpan::MinValue, TimeSpan::MaxValue);
  // One warning for each call above, including NaN, which becomes Zero. The ordinary subtraction
  // below is not part of the count.
  EXPECT_EQ(log.Warnings().size(), 7u);
  EXPECT_EQ(TimeSpan(3) - TimeSpan(5), TimeSpan(-2));
  EXPECT_LT(TimeSpan(-1), TimeSpan::Zero);
}

}  // namespace
