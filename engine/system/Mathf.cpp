/*
 * Turns reals into whole numbers with saturation and supplies single-precision maths helpers. The
 * whole-number conversions round or truncate in double first, then hand the result to
 * SaturateToInt or SaturateToLong, which alone perform the cast. Nothing here keeps state.
 */
#include "engine/system/Mathf.h"

#include <cmath>
#include <limits>

namespace engine {

int32_t SaturateToInt(double v) {
  // NaN fails both range tests below, and casting it to an integer is undefined, so it has to
  // leave first.
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

int64_t SaturateToLong(double v) {
  if (std::isnan(v)) return 0;
  // 2^63 is exact in a double; anything at or past it does not fit.
  if (v >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}

// nearbyint in the default rounding mode rounds ties to even, unlike std::round.
double RoundHalfEven(double v) {
  return std::nearbyint(v);
}
int32_t RoundHalfEvenToInt(double v) {
  return SaturateToInt(std::nearbyint(v));
}
int64_t RoundHalfEvenToLong(double v) {
  return SaturateToLong(std::nearbyint(v));
}
int32_t TruncToInt(double v) {
  return SaturateToInt(std::trunc(v));
}
int64_t TruncToLong(double v) {
  return SaturateToLong(std::trunc(v));
}

float Mathf::Abs(float v) {
  return std::fabs(v);
}
int Mathf::Abs(int v) {
  // Negating the smallest int would overflow, so it saturates instead.
  return v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : (v < 0 ? -v : v);
}

float Mathf::Lerp(float a, float b, float t) {
  return LerpUnclamped(a, b, Clamp01(t));
}
float Mathf::LerpUnclamped(float a, float b, float t) {
  const float d = b - a;
  const float s = d * t;
  return a + s;
}
float Mathf::InverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  const float num = v - a;
  const float den = b - a;
  return Clamp01(num / den);
}
float Mathf::MoveTowards(float current, float target, float maxDelta) {
  // Returning the target itself prevents overshoot. A negative maxDelta never passes this test
  // when the values differ, so it moves away from the target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
float Mathf::Repeat(float t, float length) {
  // Flooring makes negative t wrap upward: t = -1, length = 3 gives q = -1, m = -3 and result 2.
  // After rounding, the clamp can still let length itself through.
  const float q = std::floor(t / length);
  const float m = q * length;
  return Clamp(t - m, 0.0f, length);
}
float Mathf::PingPong(float t, float length) {
  // With t = 5 and length = 3, r is 5 and the result is 3 - 2 = 1.
  const float r = Repeat(t, length * 2.0f);
  return length - std::fabs(r - length);
}
float Mathf::DeltaAngle(float current, float target) {
  // The shorter turn, in (-180, 180]: from 10 to 350 is 340 here, then -20.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
float Mathf::Sqrt(float v) {
  return std::sqrt(v);
}
float Mathf::Pow(float b, float e) {
  return std::pow(b, e);
}
float Mathf::Sin(float v) {
  return std::sin(v);
}
float Mathf::Cos(float v) {
  return std::cos(v);
}
float Mathf::Atan2(float y, float x) {
  return std::atan2(y, x);
}
float Mathf::Floor(float v) {
  return std::floor(v);
}
float Mathf::Ceil(float v) {
  return std::ceil(v);
}
float Mathf::Round(float v) {
  return static_cast<float>(std::nearbyint(static_cast<double>(v)));
}
int Mathf::FloorToInt(float v) {
  return SaturateToInt(std::floor(static_cast<double>(v)));
}
int Mathf::CeilToInt(float v) {
  return SaturateToInt(std::ceil(static_cast<double>(v)));
}
int Mathf::RoundToInt(float v) {
  return RoundHalfEvenToInt(static_cast<double>(v));
}
bool Mathf::Approximately(float a, float b) {
  const float scale = std::fmax(std::fabs(a), std::fabs(b));
  // The tolerance grows with the larger operand; the Epsilon term keeps it above zero, so two
  // zeros pass the strict comparison.
  return std::fabs(b - a) < std::fmax(1e-6f * scale, Epsilon * 8.0f);
}

}  // namespace engine
