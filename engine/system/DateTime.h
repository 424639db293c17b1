#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/system/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

// A calendar moment in 100-nanosecond ticks since 0001-01-01 00:00, with a kind that says which clock
// it belongs to. Comparisons and differences look at the ticks only.
class DateTime {
 public:
  constexpr DateTime() : ticks_(0), kind_(DateTimeKind::Unspecified) {}
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);  // out of range: clamped
  // An impossible date or time gives MinValue (with a warning).
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime Now();     // device clock in the device zone, Local
  static DateTime UtcNow();  // device clock, Utc
  static const DateTime MinValue, MaxValue, UnixEpoch;
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
  int DayOfWeek() const;  // 0 Sunday ... 6 Saturday
  int DayOfYear() const;  // 1-based
  DateTime Date() const;
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);  // 0 for an invalid month

  // AddTicks is exact; the real forms round to the nearest millisecond first. Results past
  // MinValue/MaxValue saturate with a warning.
  DateTime AddTicks(int64_t) const;
  DateTime AddMilliseconds(double) const;
  DateTime AddSeconds(double) const;
  DateTime AddMinutes(double) const;
  DateTime AddHours(double) const;
  DateTime AddDays(double) const;
  DateTime Add(TimeSpan t) const { return AddTicks(t.Ticks()); }

  DateTime ToLocalTime() const;
  DateTime ToUniversalTime() const;

  // Exactly "ddd, dd MMM yyyy HH:mm:ss GMT" (English names, the day name must fit the date); gives Utc.
  static bool TryParseRfc1123(std::string_view, DateTime& utc);
  // The United States English forms the game reads; on failure the result is the zero date-time.
  static bool TryParseUS(std::string_view, DateTime&);

  // Custom date patterns ("yyyy-MM-dd HH:mm"); empty gives "MM/dd/yyyy HH:mm:ss".
  std::string ToString(std::string_view format = {}) const;
  // As ToString, but reports a malformed pattern (an unclosed quote) instead of warning.
  bool TryFormat(std::string_view format, std::string& out) const;

  friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return TimeSpan(a.ticks_ - b.ticks_); }
  friend DateTime operator+(const DateTime& a, TimeSpan t) { return a.AddTicks(t.Ticks()); }
  friend DateTime operator-(const DateTime& a, TimeSpan t);
  DateTime& operator+=(TimeSpan t) { return *this = *this + t; }
  DateTime& operator-=(TimeSpan t) { return *this = *this - t; }
  friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
  friend constexpr std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
    return a.ticks_ <=> b.ticks_;
  }

 private:
  struct Raw {};
  constexpr DateTime(Raw, int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
  DateTime AddRounded(double value, int64_t ticksPerUnit, const char* what) const;

  int64_t ticks_;
  DateTimeKind kind_;
};

inline constexpr DateTime DateTime::MinValue{DateTime::Raw{}, 0, DateTimeKind::Unspecified};
inline constexpr DateTime DateTime::MaxValue{DateTime::Raw{}, DateTime::MaxTicks, DateTimeKind::Unspecified};
inline constexpr DateTime DateTime::UnixEpoch{DateTime::Raw{}, 621'355'968'000'000'000, DateTimeKind::Utc};

}  // namespace engine
