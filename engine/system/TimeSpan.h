/*
 * Holds a duration as one signed 64-bit tick count and reads it back as a fractional total or as
 * clock-like parts. The Total functions convert the whole span to one unit, while Days down to
 * Milliseconds split it into fields that together make up the span, short of ticks below a
 * millisecond. Construction from ticks is exact; real amounts go through the rounding From
 * functions.
 */
#pragma once
#include <compare>
#include <cstdint>

namespace engine {

// A signed duration in 100-nanosecond ticks.
class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
  static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
  static constexpr int64_t TicksPerDay = TicksPerHour * 24;

  constexpr TimeSpan() : ticks_(0) {}
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  static constexpr TimeSpan FromTicks(int64_t t) { return TimeSpan(t); }
  // Real amounts are rounded to the nearest whole millisecond (half away from zero) first;
  // out-of-range amounts saturate with a warning, NaN gives zero.
  static TimeSpan FromMilliseconds(double);
  static TimeSpan FromSeconds(double);
  static TimeSpan FromMinutes(double);
  static TimeSpan FromHours(double);
  static TimeSpan FromDays(double);
  // The class is still incomplete here, so constants of its own type are only declared; their
  // constexpr definitions follow the class.
  static const TimeSpan Zero, MaxValue, MinValue;

  constexpr int64_t Ticks() const { return ticks_; }
  double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  // A span of one and a half hours has TotalMinutes 90 but Minutes 30.
  double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  // Not wrapped like the smaller parts; even MaxValue is about 10.7 million days, which fits an
  // int.
  constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  // Division truncates toward zero, so a negative span has parts of zero or less: -90 minutes give
  // Hours -1 and Minutes -30.
  constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
  TimeSpan Duration() const;  // absolute value, saturating

  // Sums and negation saturate at the tick range with a warning.
  TimeSpan operator-() const;
  friend TimeSpan operator+(TimeSpan a, TimeSpan b);
  friend TimeSpan operator-(TimeSpan a, TimeSpan b);
  TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
  TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }
  friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

 private:
  int64_t ticks_;
};

// inline allows the definitions in a header included by several sources; constexpr makes the
// values ready before dynamic initialisation.
inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};

}  // namespace engine
