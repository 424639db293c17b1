/*
 * Pins the exact texts of the number and duration formatters, then the curve and timestamp
 * helpers. The three number formats run over one shared table, because they differ mainly in where
 * they change unit and whether they keep a decimal.
 */
#include "core/Utility.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/system/BigInteger.h"

using Kestovar::Utility;

namespace {

struct NumberCase {
  const char* value;
  const char* money;
  const char* stat;
  const char* stage;
};

TEST(UtilityTest, NumberFormatsOfMoneyStatAndStageMap) {
  // Digits are cut, not rounded: 129999 is "129.9k", and a zero decimal is dropped, as in "120k".
  // Five digits stay plain as money but become "12k" in the other two. 1234567 remains in k as
  // money and on the stage map, while the stat text already moves to "1.2m". Above t there is no
  // further unit, so the number just grows.
  const NumberCase cases[] = {
      {"0", "0", "0", "0"},
      {"1234", "1234", "1234", "1234"},
      {"12345", "12345", "12k", "12k"},
      {"99999", "99999", "99k", "99k"},
      {"100000", "100k", "100k", "100k"},
      {"120000", "120k", "120k", "120k"},
      {"123456", "123.4k", "123k", "123k"},
      {"129999", "129.9k", "129k", "129k"},
      {"1234567", "1,234.5k", "1.2m", "1234k"},
      {"12345678", "12,345.6k", "12.3m", "12m"},
      {"123456789", "123.4m", "123.4m", "123m"},
      {"1000000000", "1,000m", "1b", "1000m"},
      {"123456789012345", "123.4t", "123.4t", "123t"},
      {"1234567890123456", "1,234.5t", "1234.5t", "1234t"},
      {"123456789012345678", "123,456.7t", "123456.7t", "123456t"},
      {"-12345", "-12.3k", "-12k", "-12k"},
  };
  for (const auto& c : cases) {
    const auto value = engine::BigInteger::Parse(c.value);
    EXPECT_EQ(Utility::CalculateMoneyToString(value), c.money) << c.value;
    EXPECT_EQ(Utility::CalculateStatToString(value), c.stat) << c.value;
    EXPECT_EQ(Utility::CalculateStageStatToString(value), c.stage) << c.value;
  }
}

TEST(UtilityTest, MoneySeparatorNeverFollowsTheMinusSign) {
  // Three digits stand before the point here, so a separator placed by counting the sign as a
  // digit would give "-,123.4k".
  EXPECT_EQ(Utility::CalculateMoneyToString(engine::BigInteger(-123456)), "-123.4k");
  EXPECT_EQ(Utility::CalculateMoneyToString(engine::BigInteger(-1234567)), "-1,234.5k");
}

TEST(UtilityTest, DurationTexts) {
  // At most the two largest parts are shown: 176461 is 2d 1h 1m 1s and gives "2d 1h". Zero parts
  // are dropped. Exactly 60 is still "60s", whereas 3600 is already "1h".
  const std::pair<int, const char*> shortCases[] = {
      {86400, "1d"}, {90000, "1d 1h"}, {3600, "1h"}, {3660, "1h 1m"}, {120, "2m"},
      {65, "1m 5s"}, {60, "60s"}, {0, "0s"}, {-5, "-5s"}, {176461, "2d 1h"},
  };
  for (const auto& [seconds, text] : shortCases)
    EXPECT_EQ(Utility::GetTimeStringFormattingShort(seconds), text) << seconds;

  // The long form keeps zero parts below the largest and always starts at least at minutes. The
  // last two helpers give a single part: 65 leaves 5 seconds past the minute, 90000 leaves 1 hour
  // past the day.
  EXPECT_EQ(Utility::GetTimeStringFormattingLong(5), "0m 5s");
  EXPECT_EQ(Utility::GetTimeStringFormattingLong(3725), "1h 2m 5s");
  EXPECT_EQ(Utility::GetTimeStringFormattingLong(86400), "1d 0h 0m 0s");
  EXPECT_EQ(Utility::GetTimeStringFormattingBoost(65), "5s");
  EXPECT_EQ(Utility::GetTimeHour(90000), "1h");
}

TEST(UtilityTest, BezierClampsItsParameter) {
  const engine::Vector2 a{0, 0}, b{4, 8}, c{8, 0};
  EXPECT_EQ(Utility::Bezier2D(-1, a, b, c), a);
  EXPECT_EQ(Utility::Bezier2D(2, a, b, c), c);
  const engine::Vector2 mid = Utility::Bezier2D(0.5f, a, b, c);
  EXPECT_FLOAT_EQ(mid.x, 4);
  EXPECT_FLOAT_EQ(mid.y, 4);  // a/4 + b/2 + c/4
}

TEST(UtilityTest, UnixTimestampsRoundDownToWholeSeconds) {
  const engine::DateTime oneAndABit(1970, 1, 1, 0, 0, 1, 900, engine::DateTimeKind::Utc);
  EXPECT_EQ(Utility::ConvertToUnixTimestamp(oneAndABit), 1.0);
  // 1970 has 365 days, so this many seconds ends exactly at the start of 1971.
  const engine::DateTime back = Utility::ConvertFromUnixTimestamp(86400.0 * 365);
  EXPECT_EQ(back, engine::DateTime(1971, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc));
  EXPECT_EQ(back.Kind(), engine::DateTimeKind::Utc);
}

}  // namespace
