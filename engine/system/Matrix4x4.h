#pragma once
#include "engine/system/Quaternion.h"
#include "engine/system/Vector3.h"
#include "engine/system/Vector4.h"

namespace engine {

// A 4x4 matrix, m[row][col], acting on column vectors.
struct Matrix4x4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 zero();
  static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 s);

  float operator()(int row, int col) const { return m[row][col]; }
  float& operator()(int row, int col) { return m[row][col]; }

  // The inverse, computed in double precision; the zero matrix when singular.
  Matrix4x4 inverse() const;
  Vector3 MultiplyPoint(Vector3 p) const;     // with the projective divide
  Vector3 MultiplyPoint3x4(Vector3 p) const;  // affine
  Vector3 MultiplyVector(Vector3 v) const;    // no translation
  Vector4 operator*(Vector4 v) const;
  Vector3 GetPosition() const { return {m[0][3], m[1][3], m[2][3]}; }

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
};

}  // namespace engine
