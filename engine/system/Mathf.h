#pragma once
#include <cstdint>

namespace engine {

// Single-precision helpers. Every rounding to a whole number here is half to even.
struct Mathf {
  static constexpr float PI = 3.14159274f;
  static constexpr float Deg2Rad = 0.0174532924f;
  static constexpr float Rad2Deg = 57.29578f;
  static constexpr float Epsilon = 1.401298e-45f;
  static constexpr float Infinity = __builtin_inff();
  static constexpr float NegativeInfinity = -__builtin_inff();

  static float Abs(float v);
  static int Abs(int v);  // saturating: Abs(INT_MIN) is INT_MAX
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t);
  static float LerpUnclamped(float a, float b, float t);
  static float InverseLerp(float a, float b, float v);  // 0 when a == b
  static float MoveTowards(float current, float target, float maxDelta);
  static float Repeat(float t, float length);
  static float PingPong(float t, float length);
  static float DeltaAngle(float current, float target);
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }  // 1 for 0
  static float Sqrt(float v);
  static float Pow(float b, float e);
  static float Sin(float v);
  static float Cos(float v);
  static float Atan2(float y, float x);
  static float Floor(float v);
  static float Ceil(float v);
  static float Round(float v);  // half to even
  static int FloorToInt(float v);
  static int CeilToInt(float v);
  static int RoundToInt(float v);  // half to even
  static bool Approximately(float a, float b);
};

// Real to whole: ties to even, saturating at the type's limits, NaN gives 0.
double RoundHalfEven(double v);
int32_t RoundHalfEvenToInt(double v);
int64_t RoundHalfEvenToLong(double v);
// Toward zero, saturating, NaN gives 0.
int32_t TruncToInt(double v);
int64_t TruncToLong(double v);
// Saturating conversions of a real that is already whole (or is to be truncated).
int32_t SaturateToInt(double v);
int64_t SaturateToLong(double v);

}  // namespace engine
