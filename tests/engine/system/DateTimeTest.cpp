/*
 * Checks the calendar arithmetic, zone conversion, parsing and formatting of DateTime against
 * known values. A value is a count of 100-nanosecond ticks with a kind beside it, and equality
 * looks at the ticks alone. The fixture swaps the shared device clock for a scripted one at a
 * fixed UTC instant with a zone offset of zero, then restores the system clock. A test that needs
 * another zone sets the offset, in minutes, before converting.
 */
#include <gtest/gtest.h>

#include "engine/system/DateTime.h"
#include "engine/system/DeviceClock.h"
#include "engine/time/TimeState.h"
#include "engine/testing/LogCapture.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

namespace {

// Every test runs on a scripted device clock so that nothing reads the machine's clock or zone.
class DateTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scripted clock follows realtime, so realtime is put back to zero before the script
    // starts.
    engine::detail::Clocks().realtime = 0;
    engine::detail::UseScriptedDeviceClock(DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), 0);
  }
  void TearDown() override {
    engine::detail::UseSystemDeviceClock();
    engine::detail::Clocks().realtime = 0;
  }
};

TEST_F(DateTimeTest, KnownInstantsAndTheirParts) {
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);
  EXPECT_EQ(DateTime::UnixEpoch.Ticks(), 621355968000000000);
  EXPECT_EQ(DateTime::UnixEpoch.Kind(), DateTimeKind::Utc);
  // A millisecond is 10000 ticks, so 9999 more after .999 reach the very last tick of the year
  // 9999.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxValue.Ticks());
  struct Case {
    // dow counts from 0 for Sunday, and doy counts from 1. For 2024-03-05 they are 2, a Tuesday,
    // and 31 + 29 + 5 = 65.
    int y, mo, d, dow, doy;
  };
  // The century rows tell the leap rules apart: day 60 is 29 February in 2000, which is a leap
  // year, but 1 March in 1900, which is not.
  const Case cases[] = {
      {1, 1, 1, 1, 1},        {1970, 1, 1, 4, 1},   {2000, 2, 29, 2, 60},
      {2000, 12, 31, 0, 366}, {1900, 3, 1, 4, 60},  {2024, 3, 5, 2, 65},
      {2023, 12, 31, 0, 365}, {2100, 2, 28, 0, 59}, {9999, 12, 31, 5, 365},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d);
    DateTime t(c.y, c.mo, c.d, 13, 14, 15, 16);
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.mo);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.Hour(), 13);
    EXPECT_EQ(t.Minute(), 14);
    EXPECT_EQ(t.Second(), 15);
    EXPECT_EQ(t.Millisecond(), 16);
    EXPECT_EQ(t.DayOfWeek(), c.dow);
    EXPECT_EQ(t.DayOfYear(), c.doy);
    EXPECT_EQ(t.Date(), DateTime(c.y, c.mo, c.d));
    EXPECT_EQ(t.TimeOfDay(), t - t.Date());
  }
}

TEST_F(DateTimeTest, CalendarWalksDayByDayOverFourCenturies) {
  DateTime t(1899, 12, 31);
  int y = 1899, m = 12, d = 31;
  // 146097 days are 400 * 365 plus 97 leap days, one full cycle of the calendar. The walk passes
  // 1900, 2100 and 2200, which have no 29 February, and 2000, which has one. The expected date is
  // carried along by hand, with only the month lengths taken from DateTime.
  for (int i = 0; i < 146097; ++i) {
    t = t.AddTicks(TimeSpan::TicksPerDay);
    if (++d > DateTime::DaysInMonth(y, m)) {
      d = 1;
      if (++m > 12) m = 1, ++y;
    }
    // ASSERT and not EXPECT: one wrong day would put the later ones out of step too and flood the
    // output.
    ASSERT_EQ(t.Year(), y);
    ASSERT_EQ(t.Month(), m);
    ASSERT_EQ(t.Day(), d);
  }
}

TEST_F(DateTimeTest, InvalidDatesGiveTheZeroDateWithAWarning) {
  engine::testing::LogCapture log;
  EXPECT_EQ(DateTime(2023, 2, 29).Ticks(), 0);
  EXPECT_EQ(DateTime(2024, 13, 1).Ticks(), 0);
  EXPECT_EQ(DateTime(0, 1, 1).Ticks(), 0);
  EXPECT_EQ(DateTime(2024, 1, 1, 24).Ticks(), 0);
  EXPECT_EQ(DateTime(int64_t{-1}).Ticks(), 0);
  EXPECT_EQ(log.Warnings().size(), 5u);
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(DateTimeTest, AddingRealAmountsRoundsToTheMillisecond) {
  const DateTime t0(2024, 3, 5);
  // 1.0004 s is 1000.4 ms and rounds to 1000 ms, or 10,000,000 ticks. 1.0005 s is 1000.5 ms and
  // goes to 1001, and the negative amount goes to -1001, so halves round away from zero.
  EXPECT_EQ((t0.AddSeconds(1.0004) - t0).Ticks(), 10'000'000);
  EXPECT_EQ((t0.AddSeconds(1.0005) - t0).Ticks(), 10'010'000);
  EXPECT_EQ((t0.AddSeconds(-1.0005) - t0).Ticks(), -10'010'000);
  EXPECT_EQ((t0.AddMilliseconds(0.5) - t0).Ticks(), 10'000);
  // AddTicks takes whole ticks and skips the rounding; otherwise 7 ticks would vanish.
  EXPECT_EQ((t0.AddTicks(7) - t0).Ticks(), 7);
  EXPECT_EQ(t0.AddDays(1.5), DateTime(2024, 3, 6, 12, 0, 0));
  EXPECT_EQ(t0.AddHours(-24), DateTime(2024, 3, 4));
  EXPECT_EQ(t0.AddMinutes(90), DateTime(2024, 3, 5, 1, 30, 0));
  EXPECT_EQ(t0 + TimeSpan::FromSeconds(2) - TimeSpan::FromSeconds(2), t0);
}

TEST_F(DateTimeTest, ResultsOutsideTheCalendarSaturate) {
  engine::testing::LogCapture log;
  EXPECT_EQ(DateTime::MaxValue.AddTicks(1), DateTime::MaxValue);
  EXPECT_EQ(DateTime::MinValue.AddSeconds(-1), DateTime::MinValue);
  EXPECT_EQ(DateTime(2024, 1, 1).AddDays(1e9), DateTime::MaxValue);
  // Taking away the most negative span moves the date forward, so the result stops at the upper
  // end.
  EXPECT_EQ(DateTime(2024, 1, 1) - TimeSpan::MinValue, DateTime::MaxValue);
  EXPECT_EQ(log.Warnings().size(), 4u);
}

TEST_F(DateTimeTest, KindsAndZoneConversion) {
  engine::detail::SetScriptedUtcOffset(9 * 60);
  const DateTime utc(2024, 3, 5, 1, 2, 3, 0, DateTimeKind::Utc);
  const DateTime local = utc.ToLocalTime();
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local, DateTime(2024, 3, 5, 10, 2, 3));
  EXPECT_EQ(local.ToLocalTime(), local);  // already local
  EXPECT_EQ(local.ToUniversalTime(), utc);
  EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(utc.ToUniversalTime(), utc);
  const DateTime unspecified(2024, 3, 5, 1, 2, 3);
  // An unspecified time is read as whatever the conversion starts from. ToLocalTime treats
  // 01:02:03 as UTC and gives 10:02:03; ToUniversalTime treats it as local and goes nine hours
  // back, to 16:02:03 on the day before.
  EXPECT_EQ(unspecified.ToLocalTime(), local);
  EXPECT_EQ(unspecified.ToUniversalTime(), DateTime(2024, 3, 4, 16, 2, 3));
  // Comparisons look at ticks only.
  EXPECT_EQ(DateTime(5, DateTimeKind::Local), DateTime(5, DateTimeKind::Utc));
}

TEST_F(DateTimeTest, Rfc1123) {
  struct Case {
    const char* text;
    bool ok;
  };
  // The form is fixed to the character: field widths, letter case, the GMT suffix and the absence
  // of outer spaces all count, and the day name has to match the date.
  const Case cases[] = {
      {"Tue, 05 Mar 2024 01:02:03 GMT", true},
      {"Mon, 05 Mar 2024 01:02:03 GMT", false},  // day name does not fit the date
      {"Tue, 5 Mar 2024 01:02:03 GMT", false},   // one-digit day
      {"Tue, 05 mar 2024 01:02:03 GMT", false},  // month name case
      {"Tue, 05 Mar 2024 01:02:03 UTC", false},
      {"Tue, 05 Mar 2024 01:02:03 +0000", false},
      {"Tue, 05 Mar 2024 1:02:03 GMT", false},
      {"Tue, 05 Mar 2024 24:00:00 GMT", false},
      {"Tue, 05 Mar 2024 01:02:60 GMT", false},
      {"Tue, 05 Mar 24 01:02:03 GMT", false},
      {" Tue, 05 Mar 2024 01:02:03 GMT", false},
      {"Tue, 05 Mar 2024 01:02:03 GMT ", false},
      {"Tuesday, 05-Mar-24 01:02:03 GMT", false},
      {"Thu, 29 Feb 2024 23:59:59 GMT", true},
      {"Wed, 29 Feb 2023 00:00:00 GMT", false},  // no such date
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    DateTime t(7);
    EXPECT_EQ(DateTime::TryParseRfc1123(c.text, t), c.ok);
    if (!c.ok) {
      EXPECT_EQ(t.Ticks(), 7);  // left alone
    }
  }
  DateTime t;
  ASSERT_TRUE(DateTime::TryParseRfc1123("Tue, 05 Mar 2024 01:02:03 GMT", t));
  EXPECT_EQ(t, DateTime(2024, 3, 5, 1, 2, 3));
  EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
  // The parsed value is of UTC kind, so the conversion below applies the offset set here, after
  // parsing.
  engine::detail::SetScriptedUtcOffset(9 * 60);
  EXPECT_EQ(t.ToLocalTime(), DateTime(2024, 3, 5, 10, 2, 3));
}

TEST_F(DateTimeTest, UnitedStatesForms) {
  struct Case {
    const char* text;
    bool ok;
    DateTime expected;
  };
  // 12 AM is hour 0 and 12 PM is hour 12, while 13:05 with PM is refused. Outer spaces are
  // accepted, unlike in the RFC 1123 parser. The ISO form needs two-digit months and days, and
  // needs seconds when the T separator is used.
  const Case cases[] = {
      {"3/5/2024", true, DateTime(2024, 3, 5)},
      {"03/05/2024", true, DateTime(2024, 3, 5)},
      {"12/31/2023 11:59 PM", true, DateTime(2023, 12, 31, 23, 59, 0)},
      {"12/31/2023 12:00:30 AM", true, DateTime(2023, 12, 31, 0, 0, 30)},
      {"12/31/2023 12:00 pm", true, DateTime(2023, 12, 31, 12, 0, 0)},
      {"12/31/2023 13:05", true, DateTime(2023, 12, 31, 13, 5, 0)},
      {"12/31/2023 13:05:09", true, DateTime(2023, 12, 31, 13, 5, 9)},
      {" 1/2/2024 ", true, DateTime(2024, 1, 2)},
      {"2024-03-05", true, DateTime(2024, 3, 5)},
      {"2024-03-05 07:08", true, DateTime(2024, 3, 5, 7, 8, 0)},
      {"2024-03-05 07:08:09", true, DateTime(2024, 3, 5, 7, 8, 9)},
      {"2024-03-05T07:08:09", true, DateTime(2024, 3, 5, 7, 8, 9)},
      {"Tue, 05 Mar 2024 01:02:03 GMT", true, DateTime(2024, 3, 5, 1, 2, 3)},  // zone offset 0 here
      {"13/1/2024", false, DateTime()},  // day first is not the US order
      {"2/30/2024", false, DateTime()},
      {"12/31/2023 13:05 PM", false, DateTime()},
      {"12/31/23", false, DateTime()},
      {"2024-3-5", false, DateTime()},
      {"2024-03-05T07:08", false, DateTime()},
      {"yesterday", false, DateTime()},
      {"", false, DateTime()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Unlike TryParseRfc1123, a failed parse overwrites the output with a default DateTime, so the
    // 99 must be gone in the failing rows too.
    DateTime t(99);
    EXPECT_EQ(DateTime::TryParseUS(c.text, t), c.ok);
    EXPECT_EQ(t, c.expected);
  }
}

TEST_F(DateTimeTest, Patterns) {
  const DateTime t(2024, 3, 5, 14, 7, 9, 45);
  struct Case {
    const char* pattern;
    const char* text;
  };
  // A single letter prints without padding and a doubled one pads to two digits. Quotes and the
  // backslash make text literal, and the percent sign lets one letter stand alone as a pattern. An
  // empty pattern falls back to a default date and time form.
  const Case cases[] = {
      {"", "03/05/2024 14:07:09"},
      {"yyyy-MM-dd HH:mm", "2024-03-05 14:07"},
      {"yy/M/d H:m:s", "24/3/5 14:7:9"},
      {"MMM MMMM ddd dddd", "Mar March Tue Tuesday"},
      {"hh:mm tt", "02:07 PM"},
      {"h t", "2 P"},
      {"ss.fff", "09.045"},
      {"'at' HH'h' \\d", "at 14h d"},
      {"\"yyyy\" yyyy", "yyyy 2024"},
      {"%d", "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(t.ToString(c.pattern), c.text);
  }
  // Hour 0 prints as 12 on the twelve-hour clock.
  EXPECT_EQ(DateTime(2024, 3, 5, 0, 30, 0).ToString("hh:mm tt"), "12:30 AM");
  std::string out;
  // A quote that is never closed makes the whole format fail.
  EXPECT_FALSE(t.TryFormat("yyyy 'open", out));
}

TEST_F(DateTimeTest, ScriptedDeviceClockFollowsRealTimeAndMoves) {
  // The script begins at a UTC instant, and the offset of 540 minutes shows only in Now, which
  // reads 10:02:03.
  engine::detail::UseScriptedDeviceClock(DateTime(2024, 3, 5, 1, 2, 3, 0, DateTimeKind::Utc), 9 * 60);
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 3, 5, 1, 2, 3));
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::Now(), DateTime(2024, 3, 5, 10, 2, 3));
  EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
  engine::detail::Clocks().realtime = 2.5;
  EXPECT_EQ(engine::DeviceClock::UtcNow(), DateTime(2024, 3, 5, 1, 2, 5, 500));
  // The move adds to the time already elapsed: 01:02:05.5 less three hours is 22:02:05.5 on the
  // day before.
  engine::detail::MoveScriptedDeviceClock(TimeSpan::FromHours(-3));
  EXPECT_EQ(engine::DeviceClock::UtcNow(), DateTime(2024, 3, 4, 22, 2, 5, 500));
  // Changing the offset leaves the UTC instant alone, so local time becomes 22:02:05.5 less five
  // hours, or 17:02:05.5.
  engine::detail::SetScriptedUtcOffset(-5 * 60);
  EXPECT_EQ(DateTime::Now(), DateTime(2024, 3, 4, 17, 2, 5, 500));
}

}  // namespace
