#pragma once
#include <array>

#include "engine/system/Bounds.h"
#include "engine/system/Vector3.h"

namespace engine {

class Camera;

// A plane with its normal pointing into the kept half-space: dot(normal, p) + distance >= 0.
struct Plane {
  Vector3 normal;
  float distance = 0;
  float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
};

struct GeometryUtility {
  // Left, right, bottom, top, near, far planes of the camera's view as if its orthographic
  // size were `orthographicSize`; the camera is not changed.
  static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera, float orthographicSize);
  // True when the box is inside or crosses every plane.
  static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

}  // namespace engine
