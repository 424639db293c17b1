/*
 * Converts between a tick count and calendar fields, and builds parsing, formatting, arithmetic
 * and zone conversion on top. DatePart takes ticks apart; MakeTicks validates fields and puts them
 * together, and the field constructor and both parsers go through it. Stored ticks stay within 0
 * and MaxTicks: additions funnel into AddTicks, which saturates, and the Raw constructor serves
 * values already known to be in range. The real-valued adders first round to milliseconds in
 * AddRounded. Zone conversion asks TimeZone for the offset at a universal instant.
 */
#include "engine/system/DateTime.h"

#include <cmath>
#include <cstdio>

#include "engine/platform/Debug.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/TimeZone.h"

namespace engine {

namespace {

// Entry m is the number of days before month m + 1, so days[m] - days[m - 1] is the length of
// month m and the last entry is the length of the year.
constexpr int kDaysToMonth365[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// The index must match DayOfWeek, 0 for Sunday, because TryParseRfc1123 compares the two.
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
// One millisecond past the last representable moment. AddRounded turns away anything at or beyond
// it, so its later cast and multiplication by ticks stay within 64 bits.
constexpr int64_t kMaxMillis = DateTime::MaxTicks / TimeSpan::TicksPerMillisecond + 1;

struct YMD {
  int year, month, day, dayOfYear;
};

// Peels off 400-year, 100-year, 4-year and single-year blocks of days, so that n ends as the
// zero-based day within the year.
YMD DatePart(int64_t ticks) {
  int n = static_cast<int>(ticks / TimeSpan::TicksPerDay);
  int y400 = n / 146097;
  n -= y400 * 146097;
  int y100 = n / 36524;
  // The fourth century of a cycle is a day longer than 36524, so its last day divides to 4. For
  // 0400-12-31, n is 146096 and 146096 / 36524 = 4; without the clamp the date would fall in year
  // 401.
  if (y100 == 4) y100 = 3;
  n -= y100 * 36524;
  int y4 = n / 1461;
  n -= y4 * 1461;
  int y1 = n / 365;
  // The same for the leap day that ends a four-year block: 1460 / 365 = 4.
  if (y1 == 4) y1 = 3;
  YMD r{};
  r.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
  n -= y1 * 365;
  r.dayOfYear = n + 1;
  // The fourth year of a block is leap unless it closes a century (y4 is 24), and then only if
  // that century closes the 400-year cycle: year 100 is not leap, year 400 is.
  const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
  const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
  // The last table entry exceeds n, so the search ends by month 12. Leap n = 59 passes 31, stops
  // at 60 and gives 29 February.
  int m = 1;
  while (n >= days[m]) ++m;
  r.month = m;
  r.day = n - days[m - 1] + 1;
  return r;
}

// Days from 0001-01-01 to 1 January of year y; year 5 gives 4 * 365 + 1 = 1461.
int64_t DaysBeforeYear(int y) {
  int64_t p = y - 1;
  return p * 365 + p / 4 - p / 100 + p / 400;
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view TrimView(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A small cursor over the text being parsed.
struct Reader {
  std::string_view s;
  std::size_t i = 0;
  bool End() const { return i == s.size(); }
  bool Lit(char c) {
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
  // Between minDigits and maxDigits decimal digits.
  bool Num(int minDigits, int maxDigits, int& out) {
    // Stops at maxDigits and then refuses a further digit, so "123" does not pass as a two-digit
    // number.
    int n = 0, v = 0;
    while (n < maxDigits && i < s.size() && s[i] >= '0' && s[i] <= '9') {
      v = v * 10 + (s[i++] - '0');
      ++n;
    }
    out = v;
    return n >= minDigits && !(i < s.size() && s[i] >= '0' && s[i] <= '9');
  }
  // The cursor moves only on a full match, which lets callers try one name after another at the
  // same place.
  bool Word(std::string_view w, bool ignoreCase) {
    if (s.size() - i < w.size()) return false;
    for (std::size_t k = 0; k < w.size(); ++k) {
      char a = s[i + k], b = w[k];
      if (ignoreCase) {
        if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 32);
        if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 32);
      }
      if (a != b) return false;
    }
    i += w.size();
    return true;
  }
};

bool MakeTicks(int y, int mo, int d, int h, int mi, int s, int ms, int64_t& ticks) {
  // Year and month are checked before the day, whose limit depends on both.
  if (y < 1 || y > 9999 || mo < 1 || mo > 12) return false;
  if (d < 1 || d > DateTime::DaysInMonth(y, mo)) return false;
  if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 || ms < 0 || ms > 999) return false;
  const int* days = DateTime::IsLeapYear(y) ? kDaysToMonth366 : kDaysToMonth365;
  int64_t dayNumber = DaysBeforeYear(y) + days[mo - 1] + d - 1;
  ticks = dayNumber * TimeSpan::TicksPerDay + h * TimeSpan::TicksPerHour + mi * TimeSpan::TicksPerMinute +
          s * TimeSpan::TicksPerSecond + ms * TimeSpan::TicksPerMillisecond;
  return true;
}

void Pad(std::string& out, int value, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", width, value);
  out += buf;
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < 0 || ticks > MaxTicks) {
    Debug::LogWarning("DateTime: ticks " + std::to_string(ticks) + " out of range, clamped");
    ticks_ = ticks < 0 ? 0 : MaxTicks;
  }
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(0), kind_(kind) {
  if (!MakeTicks(year, month, day, hour, minute, second, millisecond, ticks_)) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "DateTime: invalid date %d-%d-%d %d:%d:%d.%d, using the zero date", year,
                  month, day, hour, minute, second, millisecond);
    Debug::LogWarning(buf);
    ticks_ = 0;
  }
}

DateTime DateTime::UtcNow() {
  return DeviceClock::UtcNow();
}
DateTime DateTime::Now() {
  return DeviceClock::UtcNow().ToLocalTime();
}

int DateTime::Year() const {
  return DatePart(ticks_).year;
}
int DateTime::Month() const {
  return DatePart(ticks_).month;
}
int DateTime::Day() const {
  return DatePart(ticks_).day;
}
int DateTime::DayOfYear() const {
  return DatePart(ticks_).dayOfYear;
}
int DateTime::DayOfWeek() const {
  // Day 0, 0001-01-01, is a Monday, hence the + 1 that makes Sunday 0.
  return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}
DateTime DateTime::Date() const {
  return DateTime(Raw{}, ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_);
}

bool DateTime::IsLeapYear(int y) {
  return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}
int DateTime::DaysInMonth(int y, int m) {
  if (m < 1 || m > 12) return 0;
  const int* days = IsLeapYear(y) ? kDaysToMonth366 : kDaysToMonth365;
  return days[m] - days[m - 1];
}

DateTime DateTime::AddTicks(int64_t delta) const {
  // Compares against the room left on either side instead of adding first, since ticks_ + delta
  // could overflow 64 bits.
  if (delta > MaxTicks - ticks_ || delta < -ticks_) {
    Debug::LogWarning("DateTime: result out of range, saturated");
    return DateTime(Raw{}, delta > 0 ? MaxTicks : 0, kind_);
  }
  return DateTime(Raw{}, ticks_ + delta, kind_);
}

DateTime DateTime::AddRounded(double value, int64_t ticksPerUnit, const char* what) const {
  // Must come first: NaN fails both range comparisons below and would reach the integer cast.
  if (std::isnan(value)) {
    Debug::LogWarning(std::string("DateTime::") + what + ": not a number, ignored");
    return *this;
  }
  // The amount is first expressed in milliseconds, so AddSeconds(1.0006) becomes 1000.6 and rounds
  // to 1001 ms.
  const double millis =
      std::round(value * (static_cast<double>(ticksPerUnit) / TimeSpan::TicksPerMillisecond));
  if (millis >= static_cast<double>(kMaxMillis) || millis <= -static_cast<double>(kMaxMillis)) {
    Debug::LogWarning(std::string("DateTime::") + what + ": result out of range, saturated");
    return DateTime(Raw{}, millis > 0 ? MaxTicks : 0, kind_);
  }
  return AddTicks(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMilliseconds(double v) const {
  return AddRounded(v, TimeSpan::TicksPerMillisecond, "AddMilliseconds");
}
DateTime DateTime::AddSeconds(double v) const {
  return AddRounded(v, TimeSpan::TicksPerSecond, "AddSeconds");
}
DateTime DateTime::AddMinutes(double v) const {
  return AddRounded(v, TimeSpan::TicksPerMinute, "AddMinutes");
}
DateTime DateTime::AddHours(double v) const {
  return AddRounded(v, TimeSpan::TicksPerHour, "AddHours");
}
DateTime DateTime::AddDays(double v) const {
  return AddRounded(v, TimeSpan::TicksPerDay, "AddDays");
}

DateTime operator-(const DateTime& a, TimeSpan t) {
  if (t.Ticks() == INT64_MIN) return a.AddTicks(INT64_MAX);  // saturates anyway
  return a.AddTicks(-t.Ticks());
}

DateTime DateTime::ToLocalTime() const {
  // An Unspecified value is taken as universal time here, while ToUniversalTime takes it as local.
  if (kind_ == DateTimeKind::Local) return *this;
  DateTime r = AddTicks(TimeZone::UtcOffsetAt(ticks_).Ticks());
  r.kind_ = DateTimeKind::Local;
  return r;
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // The offset belongs to the universal instant; estimate it from the local reading, then correct.
  int64_t guess = TimeZone::UtcOffsetAt(ticks_).Ticks();
  // Say the offset goes from +1 to +2 hours at 01:00 universal time. A local 01:30 read as
  // universal guesses +2; 01:30 - 2 h is 23:30 the day before, where the offset is +1, giving the
  // right 00:30.
  int64_t offset = TimeZone::UtcOffsetAt(ticks_ - guess).Ticks();
  DateTime r = AddTicks(-offset);
  r.kind_ = DateTimeKind::Utc;
  return r;
}

bool DateTime::TryParseRfc1123(std::string_view s, DateTime& utc) {
  Reader r{s};
  int dayName = -1;
  for (int k = 0; k < 7 && dayName < 0; ++k)
    if (r.Word(std::string_view(kDayNames[k], 3), false)) dayName = k;
  int month = 0;
  int d, y, h, mi, sec;
  bool ok = dayName >= 0 && r.Lit(',') && r.Lit(' ') && r.Num(2, 2, d) && r.Lit(' ');
  for (int k = 0; ok && k < 12 && month == 0; ++k)
    if (r.Word(std::string_view(kMonthNames[k], 3), false)) month = k + 1;
  ok = ok && month > 0 && r.Lit(' ') && r.Num(4, 4, y) && r.Lit(' ') && r.Num(2, 2, h) && r.Lit(':') &&
       r.Num(2, 2, mi) && r.Lit(':') && r.Num(2, 2, sec) && r.Lit(' ') && r.Word("GMT", false) && r.End();
  int64_t ticks = 0;
  if (!ok || !MakeTicks(y, month, d, h, mi, sec, 0, ticks)) return false;
  DateTime v(Raw{}, ticks, DateTimeKind::Utc);
  // A day name that disagrees with the date is refused, such as "Mon" with 1 January 2000, a
  // Saturday. On failure utc keeps its old value.
  if (v.DayOfWeek() != dayName) return false;
  utc = v;
  return true;
}

bool DateTime::TryParseUS(std::string_view text, DateTime& out) {
  // Set first so that the failing return leaves the zero date.
  out = DateTime();
  const std::string_view s = TrimView(text);
  DateTime utc;
  if (TryParseRfc1123(s, utc)) {
    // A zone designator in the text makes the result local time, as the culture's parser does.
    out = utc.ToLocalTime();
    return true;
  }
  Reader r{s};
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  auto optionalSeconds = [&] {
    if (!r.Lit(':')) return true;
    return r.Num(2, 2, sec);
  };
  bool ok = false;
  // A dash at index 4 marks year-first text; anything else must be month/day/year. After 'T' the
  // seconds are required, after a space they may be left out.
  if (s.size() >= 5 && s[4] == '-') {
    ok = r.Num(4, 4, y) && r.Lit('-') && r.Num(2, 2, mo) && r.Lit('-') && r.Num(2, 2, d);
    if (ok && !r.End()) {
      if (r.Lit('T'))
        ok = r.Num(2, 2, h) && r.Lit(':') && r.Num(2, 2, mi) && r.Lit(':') && r.Num(2, 2, sec);
      else
        ok = r.Lit(' ') && r.Num(2, 2, h) && r.Lit(':') && r.Num(2, 2, mi) && optionalSeconds();
    }
  } else {
    ok = r.Num(1, 2, mo) && r.Lit('/') && r.Num(1, 2, d) && r.Lit('/') && r.Num(4, 4, y);
    if (ok && !r.End()) {
      ok = r.Lit(' ') && r.Num(1, 2, h) && r.Lit(':') && r.Num(2, 2, mi) && optionalSeconds();
      if (ok && !r.End()) {
        bool pm = false;
        ok = r.Lit(' ') && (r.Word("AM", true) || (pm = r.Word("PM", true))) && h <= 12;
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
        if (ok) h = h % 12 + (pm ? 12 : 0);
      }
    }
  }
  ok = ok && r.End();
  int64_t ticks = 0;
  if (!ok || !MakeTicks(y, mo, d, h, mi, sec, 0, ticks)) return false;
  out = DateTime(Raw{}, ticks, DateTimeKind::Unspecified);
  return true;
}

// Walks the pattern in runs of one repeated character, the run length choosing the form. When this
// returns false, out may hold partial text.
bool DateTime::TryFormat(std::string_view f, std::string& out) const {
  out.clear();
  if (f.empty()) f = "MM/dd/yyyy HH:mm:ss";
  const YMD date = DatePart(ticks_);
  const int hour = Hour();
  for (std::size_t i = 0; i < f.size();) {
    const char c = f[i];
    if (c == '\'' || c == '"') {
      std::size_t close = f.find(c, i + 1);
      if (close == std::string_view::npos) return false;
      out.append(f.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    if (c == '\\') {
      if (i + 1 >= f.size()) return false;
      out += f[i + 1];
      i += 2;
      continue;
    }
    if (c == '%' && i + 1 < f.size()) {  // "%d": a one-letter pattern inside a longer text
      ++i;
      continue;
    }
    std::size_t n = 1;
    while (i + n < f.size() && f[i + n] == c) ++n;
    const int w = static_cast<int>(n);
    switch (c) {
      case 'y':
        if (n <= 2)
          Pad(out, date.year % 100, w);
        else
          Pad(out, date.year, w);
        break;
      case 'M':
        if (n <= 2)
          Pad(out, date.month, w);
        else if (n == 3)
          out.append(kMonthNames[date.month - 1], 3);
        else
          out += kMonthNames[date.month - 1];
        break;
      case 'd':
        if (n <= 2)
          Pad(out, date.day, w);
        else if (n == 3)
          out.append(kDayNames[DayOfWeek()], 3);
        else
          out += kDayNames[DayOfWeek()];
        break;
      case 'H':
        Pad(out, hour, n >= 2 ? 2 : 1);
        break;
      case 'h':
        Pad(out, hour % 12 == 0 ? 12 : hour % 12, n >= 2 ? 2 : 1);
        break;
      case 'm':
        Pad(out, Minute(), n >= 2 ? 2 : 1);
        break;
      case 's':
        Pad(out, Second(), n >= 2 ? 2 : 1);
        break;
      case 'f': {
        if (n > 7) return false;
        // Ticks within the second are a seven-digit fraction, and dropping 7 - n digits truncates
        // it. At 5 ms, "fff" cuts 50000 to 5 and pads it to "005".
        int64_t fraction = ticks_ % TimeSpan::TicksPerSecond;
        for (std::size_t k = n; k < 7; ++k) fraction /= 10;
        Pad(out, static_cast<int>(fraction), w);
        break;
      }
      case 't':
        if (n == 1)
          out += hour < 12 ? 'A' : 'P';
        else
          out += hour < 12 ? "AM" : "PM";
        break;
      default:
        out.append(n, c);
        break;
    }
    i += n;
  }
  return true;
}

std::string DateTime::ToString(std::string_view format) const {
  std::string out;
  if (TryFormat(format, out)) return out;
  Debug::LogWarning("DateTime::ToString: malformed pattern \"" + std::string(format) + "\"");
  // The empty format stands for the default pattern, which is well formed, and TryFormat clears
  // the partial text first.
  TryFormat({}, out);
  return out;
}

}  // namespace engine
