/*
 * Builds time spans from real amounts and does the arithmetic that can leave the 64-bit tick
 * range. The From functions for real amounts share FromUnits, while sums, differences and negation
 * go through Saturated when they overflow; both helpers log a warning and clamp.
 */
#include "engine/system/TimeSpan.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/platform/Debug.h"

namespace engine {

namespace {
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TimeSpan FromUnits(double value, int64_t ticksPerUnit, const char* what) {
  if (std::isnan(value)) {
    Debug::LogWarning(std::string("TimeSpan::") + what + ": not a number, using zero");
    return TimeSpan::Zero;
  }
  // FromSeconds(0.25) gives 250 ms, 2'500'000 ticks; FromMilliseconds(1.5) rounds to 2 ms, 20'000
  // ticks.
  const double millis =
      std::round(value * (static_cast<double>(ticksPerUnit) / TimeSpan::TicksPerMillisecond));
  const double ticks = millis * TimeSpan::TicksPerMillisecond;
  // 2^63 is exactly representable, so these bounds are exact.
  if (ticks >= 9223372036854775808.0) {
    Debug::LogWarning(std::string("TimeSpan::") + what + ": out of range, saturated");
    return TimeSpan::MaxValue;
  }
  // Strictly below, because -2^63 itself still fits. Both range checks must come before the cast,
  // which is undefined for values outside int64_t.
  if (ticks < -9223372036854775808.0) {
    Debug::LogWarning(std::string("TimeSpan::") + what + ": out of range, saturated");
    return TimeSpan::MinValue;
  }
  return TimeSpan(static_cast<int64_t>(ticks));
}

// On overflow value is ignored and positive tells which end was passed.
TimeSpan Saturated(bool overflow, int64_t value, bool positive) {
  if (!overflow) return TimeSpan(value);
  Debug::LogWarning("TimeSpan: arithmetic out of range, saturated");
  return TimeSpan(positive ? kMax : kMin);
}
}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double v) {
  return FromUnits(v, TicksPerMillisecond, "FromMilliseconds");
}
TimeSpan TimeSpan::FromSeconds(double v) {
  return FromUnits(v, TicksPerSecond, "FromSeconds");
}
TimeSpan TimeSpan::FromMinutes(double v) {
  return FromUnits(v, TicksPerMinute, "FromMinutes");
}
TimeSpan TimeSpan::FromHours(double v) {
  return FromUnits(v, TicksPerHour, "FromHours");
}
TimeSpan TimeSpan::FromDays(double v) {
  return FromUnits(v, TicksPerDay, "FromDays");
}

TimeSpan TimeSpan::Duration() const {
  return ticks_ < 0 ? -*this : *this;
}

TimeSpan TimeSpan::operator-() const {
  // -MIN does not fit in 64 bits, so it becomes MaxValue; Duration relies on this for MinValue.
  if (ticks_ == kMin) return Saturated(true, 0, true);
  return TimeSpan(-ticks_);
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
  int64_t r;
  bool overflow = __builtin_add_overflow(a.ticks_, b.ticks_, &r);
  // A sum can overflow only when both signs agree, so the sign of b gives the direction.
  return Saturated(overflow, r, b.ticks_ > 0);
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
  int64_t r;
  bool overflow = __builtin_sub_overflow(a.ticks_, b.ticks_, &r);
  // Subtracting a negative b can overflow only upwards, hence the reversed test.
  return Saturated(overflow, r, b.ticks_ < 0);
}

}  // namespace engine
