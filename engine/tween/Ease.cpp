/*
 * Turns a linear fraction into an eased one without keeping any state. Evaluate cleans the input,
 * resolves the default ease and picks a formula. Most in-out forms pass their in-curve to InOut,
 * while elastic and bounce curves have helpers of their own.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine::tween {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;         // the usual 10% overshoot
// About 2.595, which makes the in-curve dip by about 20%, so the overshoot is again about 10% once
// InOut halves it.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;    // amplitude 1: the shift is period / 4

// Four parabolas of equal steepness, each shifted so that neighbours meet at 1. The lows after the
// first are 0.75, 0.9375 and 0.984375; t = 0.5 falls in the second and gives 0.765625.
float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float InElastic(float t) {
  // The formula alone would give about -0.0005 at t = 0, so the ends are returned exactly.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  float s = kElasticPeriod / 4;
  float u = t - 1;
  return -(std::pow(2.0f, 10 * u) * std::sin((u - s) * (2 * kPi) / kElasticPeriod));
}

float OutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  float s = kElasticPeriod / 4;
  // The quarter-period shift makes the sine -1 at t = 0, so the curve starts at 0 and then swings
  // around 1. At t = 0.15 the sine is 1 and the result is about 1.354.
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / kElasticPeriod) + 1;
}

// The in-out form stretches the period by 1.5, as the classic equations do.
float InOutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float p = kElasticPeriod * 1.5f;
  const float s = p / 4;
  // u runs from -1 to 1, and both branches give 0.5 at u = 0, so the halves join without a jump.
  float u = t * 2 - 1;
  if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * std::sin((u - s) * (2 * kPi) / p);
  return std::pow(2.0f, -10 * u) * std::sin((u - s) * (2 * kPi) / p) * 0.5f + 1;
}

// Applies an in-curve's mirror halves: in over the first half, out over the second.
template <class In>
float InOut(float t, In in) {
  // With x * x, t = 0.25 gives 0.125 and t = 0.75 gives 0.875. The halves meet at 0.5 only if
  // in(1) is 1.
  if (t < 0.5f) return in(t * 2) / 2;
  return 1 - in((1 - t) * 2) / 2;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  // NaN would pass both clamps below, since its comparisons are false.
  if (std::isnan(t)) t = 0;
  if (t < 0) t = 0;
  if (t > 1) t = 1;
  if (ease == Ease::Unset) ease = kDefaultEase;
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return InOut(t, [](float x) { return x * x; });
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = t - 1; return u * u * u + 1; }
    case Ease::InOutCubic: return InOut(t, [](float x) { return x * x * x; });
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { float u = t - 1; return 1 - u * u * u * u; }
    case Ease::InOutQuart: return InOut(t, [](float x) { return x * x * x * x; });
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: { float u = t - 1; return u * u * u * u * u + 1; }
    case Ease::InOutQuint: return InOut(t, [](float x) { return x * x * x * x * x; });
    case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      // The in-curve is 2^-10 at 0, not 0, so without these two lines the ends would miss by about
      // 0.0005.
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return InOut(t, [](float x) { return std::pow(2.0f, 10 * (x - 1)); });
    // The clamp above keeps the square root's argument from going negative.
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: { float u = t - 1; return std::sqrt(1 - u * u); }
    case Ease::InOutCirc: return InOut(t, [](float x) { return 1 - std::sqrt(1 - x * x); });
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOutElastic(t);
    // Dips below 0 first: t = 0.5 gives about -0.088.
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: { float u = t - 1; return u * u * ((kBack + 1) * u + kBack) + 1; }
    case Ease::InOutBack:
      return InOut(t, [](float x) { return x * x * ((kBackInOut + 1) * x - kBackInOut); });
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, [](float x) { return 1 - OutBounce(1 - x); });
  }
  return t;
}

}  // namespace engine::tween
