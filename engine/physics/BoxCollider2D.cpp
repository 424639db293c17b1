/*
 * Computes the box's world shape; size 2 at scale -3 gives half extent 3.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

Collider2D::WorldShape BoxCollider2D::worldShape() const {
  Vector2 s = LossyScale2();
  return {false, WorldCenter(), 0, {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f}};
}

}  // namespace engine
