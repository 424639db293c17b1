#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// Radius times the larger of |scale.x| and |scale.y|.
class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  WorldShape worldShape() const override;
};

}  // namespace engine
