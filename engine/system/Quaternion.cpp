/*
 * Creates, blends and applies rotations, and converts them to and from Euler angles in degrees.
 * Trigonometry runs in double and is stored as float. Rotating a vector, Slerp and Angle take unit
 * quaternions for granted, while Inverse and eulerAngles allow for other lengths.
 */
#include "engine/system/Quaternion.h"

#include <cmath>

namespace engine {

namespace {
constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

float Wrap360(double deg) {
  double r = std::fmod(deg, 360.0);
  // fmod keeps the sign, so -90 becomes 270. A tiny negative such as -1e-9 rounds to 360 as a
  // float, which the last line turns into 0 to stay below 360.
  if (r < 0) r += 360.0;
  float f = static_cast<float>(r);
  return f >= 360.0f ? 0.0f : f;
}
}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  double hx = xDeg * kDeg2Rad * 0.5, hy = yDeg * kDeg2Rad * 0.5, hz = zDeg * kDeg2Rad * 0.5;
  Quaternion qx(static_cast<float>(std::sin(hx)), 0, 0, static_cast<float>(std::cos(hx)));
  Quaternion qy(0, static_cast<float>(std::sin(hy)), 0, static_cast<float>(std::cos(hy)));
  Quaternion qz(0, 0, static_cast<float>(std::sin(hz)), static_cast<float>(std::cos(hz)));
  // z first, then x, then y.
  return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  // Without a direction the vector part would be zero and w a bare cosine, which is not a unit
  // quaternion.
  if (n.sqrMagnitude() == 0) return identity();
  double h = degrees * kDeg2Rad * 0.5;
  float s = static_cast<float>(std::sin(h));
  return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(h))};
}

Quaternion Quaternion::Normalize(Quaternion q) {
  float m = std::sqrt(Dot(q, q));
  if (m < 1e-12f) return identity();
  return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quaternion Quaternion::Inverse(Quaternion q) {
  float n = Dot(q, q);
  // n is the squared length, so this catches lengths below about 1e-6. Dividing by n, not its
  // root, gives the true inverse for non-unit input.
  if (n < 1e-12f) return identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  float d = Dot(a, b);
  // q and -q are the same rotation; flipping b makes the blend take the shorter arc.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Near 1 the sine below approaches zero, so a normalized linear blend replaces the division. It
  // also keeps rounded dots above 1 away from acos.
  if (d > 0.9995f) {
    return Normalize(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
  }
  double theta = std::acos(static_cast<double>(d));
  double s = std::sin(theta);
  float wa = static_cast<float>(std::sin((1 - t) * theta) / s),
        wb = static_cast<float>(std::sin(t * theta) / s);
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::fabs(Dot(a, b));
  // Rounding can push the dot past 1, where acos gives NaN. The dot is the cosine of half the
  // angle, hence the factor 2 below.
  if (d > 1) d = 1;
  return static_cast<float>(2.0 * std::acos(static_cast<double>(d)) * kRad2Deg);
}

// Applies the same matrix entries that Matrix4x4::Rotate builds.
Vector3 operator*(Quaternion q, Vector3 v) {
  float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
  float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2, xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
          (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
          (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
}

Vector3 Quaternion::eulerAngles() const {
  // Rotation matrix of y * x * z; read the angles back from its entries.
  double qx = x, qy = y, qz = z, qw = w;
  double n = qx * qx + qy * qy + qz * qz + qw * qw;
  if (n < 1e-12) return {};
  double s = 2.0 / n;
  double m02 = s * (qx * qz + qw * qy), m10 = s * (qx * qy + qw * qz), m11 = 1 - s * (qx * qx + qz * qz);
  double m12 = s * (qy * qz - qw * qx), m22 = 1 - s * (qx * qx + qy * qy);
  double m00 = 1 - s * (qy * qy + qz * qz), m20 = s * (qx * qz - qw * qy);
  double sx = -m12;
  // Rounding may leave the range asin accepts.
  sx = sx < -1 ? -1 : (sx > 1 ? 1 : sx);
  // asin limits x to -90..90, so angles may not come back as given: Euler(100, 0, 0) reads as
  // about (80, 180, 180).
  double ax = std::asin(sx), ay, az;
  // Near the limit the cosine of x vanishes, and with it the four entries used here.
  if (std::fabs(sx) < 0.9999999) {
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {
    // Gimbal lock: put all of the remaining rotation on y.
    ay = std::atan2(-m20, m00);
    az = 0;
  }
  return {Wrap360(ax * kRad2Deg), Wrap360(ay * kRad2Deg), Wrap360(az * kRad2Deg)};
}

}  // namespace engine
