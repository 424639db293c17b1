#pragma once
#include "engine/system/Color32.h"
#include "engine/system/Vector4.h"

namespace engine {

// A colour in floats, 0 to 1 per channel.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  // Bytes to floats (/ 255).
  Color(Color32 c);
  // Floats to bytes: x 255, rounded half to even, clamped to 0..255.
  operator Color32() const;

  static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

  static Color Lerp(Color a, Color b, float t);
  static Color LerpUnclamped(Color a, Color b, float t);
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  friend constexpr Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
  friend constexpr Color operator*(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
  friend constexpr Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  friend constexpr Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
  // Approximate, as the vectors compare.
  friend bool operator==(Color x, Color y) {
    return Vector4(x.r, x.g, x.b, x.a) == Vector4(y.r, y.g, y.b, y.a);
  }
  friend bool operator!=(Color x, Color y) { return !(x == y); }
};

}  // namespace engine
