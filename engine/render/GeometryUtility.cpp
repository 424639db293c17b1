/*
 * Builds an axis-aligned orthographic view box around a camera as six inward-facing planes, and
 * rejects any box that lies wholly behind one of them.
 */
#include "engine/render/GeometryUtility.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera, float size) {
  Vector3 c = camera.transform().position();
  // Only the camera's position is read, not its rotation. Size 5 at aspect 0.5 and x = 10 keeps x
  // from 7.5 to 12.5.
  float hh = size, hw = size * camera.aspect();
  return {{
      {{1, 0, 0}, -(c.x - hw)},
      {{-1, 0, 0}, c.x + hw},
      {{0, 1, 0}, -(c.y - hh)},
      {{0, -1, 0}, c.y + hh},
      {{0, 0, 1}, -(c.z + camera.nearClipPlane)},
      {{0, 0, -1}, c.z + camera.farClipPlane},
  }};
}

bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& b) {
  for (const Plane& p : planes) {
    // The box corner farthest along the normal decides.
    Vector3 far{b.center.x + (p.normal.x >= 0 ? b.extents.x : -b.extents.x),
                b.center.y + (p.normal.y >= 0 ? b.extents.y : -b.extents.y),
                b.center.z + (p.normal.z >= 0 ? b.extents.z : -b.extents.z)};
    if (p.GetDistanceToPoint(far) < 0) return false;
  }
  return true;
}

}  // namespace engine
