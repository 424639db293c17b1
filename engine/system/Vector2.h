/*
 * Plain value arithmetic on pairs of floats. The length-based helpers build on sqrMagnitude, and
 * compound assignments go through the binary operators. The direction, angle and movement helpers
 * deal with zero lengths before they divide, while operator/ does not check its divisor.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vector3;

// A 2D vector of floats (screen points, UI sizes, 2D directions).
struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 down() { return {0, -1}; }
  static constexpr Vector2 left() { return {-1, 0}; }
  static constexpr Vector2 right() { return {1, 0}; }

  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Zero when the vector is too short to have a direction.
  Vector2 normalized() const {
    float m = magnitude();
    // A NaN length fails the comparison as well and gives zero.
    return m > 1e-5f ? Vector2(x / m, y / m) : zero();
  }
  void Normalize() { *this = normalized(); }

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, t < 0 ? 0 : (t > 1 ? 1 : t));
  }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d = target - current;
    float m = d.magnitude();
    // Returning target itself makes repeated calls arrive exactly, and the zero test guards the
    // division below when maxDelta is negative. From (0, 0) to (3, 4) with maxDelta 2 the length
    // is 5 and the result (1.2, 1.6).
    if (m <= maxDelta || m == 0) return target;
    return current + d / m * maxDelta;
  }
  // Unsigned angle in degrees.
  static float Angle(Vector2 from, Vector2 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0;
    float c = Dot(from, to) / denom;
    // Rounding can push the cosine just past 1, where acos returns NaN.
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    return std::acos(c) * 57.29578f;
  }
  // Angle in degrees, positive counter-clockwise.
  static float SignedAngle(Vector2 from, Vector2 to) {
    // The sign comes from the 2D cross product: (1, 0) to (0, 1) gives 1, so +90. Parallel vectors
    // give 0 and keep the unsigned angle.
    float s = from.x * to.y - from.y * to.x;
    return Angle(from, to) * (s < 0 ? -1.0f : 1.0f);
  }
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    float sq = v.sqrMagnitude();
    // Comparing squares saves the root for vectors within the limit: (6, 8) with limit 5 has 100 >
    // 25 and becomes (3, 4).
    if (sq > maxLength * maxLength) {
      float m = std::sqrt(sq);
      return v / m * maxLength;
    }
    return v;
  }
  // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
  static Vector2 Min(Vector2 a, Vector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
  static Vector2 Max(Vector2 a, Vector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }

  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  friend Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  Vector2& operator+=(Vector2 b) { return *this = *this + b; }
  Vector2& operator-=(Vector2 b) { return *this = *this - b; }
  Vector2& operator*=(float s) { return *this = *this * s; }
  Vector2& operator/=(float s) { return *this = *this / s; }
  // Approximate: equal when the squared length of the difference is below 1e-10.
  friend bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
  // Follows the tolerant ==, which is not transitive: a may equal b and b equal c while a and c
  // differ, so it does not suit hash keys.
  friend bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }
};

}  // namespace engine
