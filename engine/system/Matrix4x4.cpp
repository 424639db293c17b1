/*
 * Builds, combines and inverts 4x4 transforms and applies them to points and vectors. Translation
 * sits in the last column, and in a product a * b the right-hand matrix acts first. The builders
 * start from the default identity and overwrite only the cells they need.
 */
#include "engine/system/Matrix4x4.h"

#include <utility>

namespace engine {

Matrix4x4 Matrix4x4::zero() {
  // A default matrix is the identity, so each cell must be cleared.
  Matrix4x4 r;
  for (auto& row : r.m)
    for (float& v : row) v = 0;
  return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
  Matrix4x4 r;
  r.m[0][3] = t.x;
  r.m[1][3] = t.y;
  r.m[2][3] = t.z;
  return r;
}

// Expects a unit quaternion; any other length distorts the result. For 90 degrees about z, zz and
// wz are both 1, so m[0][0] is 0 and m[1][0] is 1: the x axis turns onto y.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
  float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2, xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  Matrix4x4 r;
  r.m[0][0] = 1 - (yy + zz);
  r.m[0][1] = xy - wz;
  r.m[0][2] = xz + wy;
  r.m[1][0] = xy + wz;
  r.m[1][1] = 1 - (xx + zz);
  r.m[1][2] = yz - wx;
  r.m[2][0] = xz - wy;
  r.m[2][1] = yz + wx;
  r.m[2][2] = 1 - (xx + yy);
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
  Matrix4x4 r;
  r.m[0][0] = s.x;
  r.m[1][1] = s.y;
  r.m[2][2] = s.z;
  return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4x4 r = Rotate(q);
  // Scaling the columns of the rotation equals Rotate(q) * Scale(s), so points are scaled first,
  // then rotated, then moved.
  for (int row = 0; row < 3; ++row) {
    r.m[row][0] *= s.x;
    r.m[row][1] *= s.y;
    r.m[row][2] *= s.z;
  }
  r.m[0][3] = t.x;
  r.m[1][3] = t.y;
  r.m[2][3] = t.z;
  return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r = Matrix4x4::zero();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      // Summing in double rounds to float just once per cell.
      double s = 0;
      for (int k = 0; k < 4; ++k) s += static_cast<double>(a.m[i][k]) * b.m[k][j];
      r.m[i][j] = static_cast<float>(s);
    }
  return r;
}

// The left half starts as this matrix and the right half as the identity. Row steps that reduce
// the left to the identity turn the right into the inverse.
Matrix4x4 Matrix4x4::inverse() const {
  double a[4][8];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      a[i][j] = m[i][j];
      a[i][j + 4] = i == j ? 1.0 : 0.0;
    }
  // Gauss-Jordan with partial pivoting.
  for (int c = 0; c < 4; ++c) {
    // Picks the row at or below c with the largest absolute entry, which limits rounding error and
    // avoids dividing by a zero on the diagonal.
    int pivot = c;
    for (int r = c + 1; r < 4; ++r)
      if ((a[r][c] < 0 ? -a[r][c] : a[r][c]) > (a[pivot][c] < 0 ? -a[pivot][c] : a[pivot][c])) pivot = r;
    double pv = a[pivot][c];
    if ((pv < 0 ? -pv : pv) < 1e-30) return zero();
    if (pivot != c)
      for (int j = 0; j < 8; ++j) std::swap(a[c][j], a[pivot][j]);
    // pv was read before the swap, so it still holds the pivot now in row c.
    for (int j = 0; j < 8; ++j) a[c][j] /= pv;
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      // Kept in a copy because the loop below changes a[r][c] itself.
      double f = a[r][c];
      if (f == 0) continue;
      for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
    }
  }
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = static_cast<float>(a[i][j + 4]);
  return r;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector3 r = MultiplyPoint3x4(p);
  float w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
  // A w of 0 has no finite point, so the undivided result is returned.
  if (w != 0 && w != 1) r = r / w;
  return r;
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w,
          m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3] * v.w};
}

}  // namespace engine
