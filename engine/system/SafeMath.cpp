/*
 * Division and remainder with a defined result where the plain operators have none. Both integer
 * widths share the two templates below, and the floating versions return the caller's fallback.
 */
#include "engine/system/SafeMath.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
template <class T>
T Div(T a, T b) {
  if (b == 0) return 0;
  // The true quotient is MAX + 1, which T cannot hold, so this has to be caught before dividing.
  if (b == -1 && a == std::numeric_limits<T>::min()) return std::numeric_limits<T>::max();
  return a / b;
}
template <class T>
T Mod(T a, T b) {
  if (b == 0) return a;
  // Division by -1 leaves no remainder, and a % b would be undefined for MIN.
  if (b == -1) return 0;
  return a % b;
}
}  // namespace

int32_t SafeDiv(int32_t a, int32_t b) {
  return Div(a, b);
}
int64_t SafeDiv(int64_t a, int64_t b) {
  return Div(a, b);
}
int32_t SafeMod(int32_t a, int32_t b) {
  return Mod(a, b);
}
int64_t SafeMod(int64_t a, int64_t b) {
  return Mod(a, b);
}

float SafeDivF(float a, float b, float fallback) {
  if (b == 0.0f) return fallback;
  const float q = a / b;
  // Catches an overflow such as 1e38f / 1e-10f as well as NaN operands.
  return std::isfinite(q) ? q : fallback;
}
double SafeDivD(double a, double b, double fallback) {
  if (b == 0.0) return fallback;
  const double q = a / b;
  return std::isfinite(q) ? q : fallback;
}

}  // namespace engine
