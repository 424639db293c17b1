/*
 * Computes the circle's world shape; a negative radius keeps its sign, a negative scale doesn't.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

Collider2D::WorldShape CircleCollider2D::worldShape() const {
  Vector2 s = LossyScale2();
  return {true, WorldCenter(), radius * std::max(std::fabs(s.x), std::fabs(s.y)), {}};
}

}  // namespace engine
