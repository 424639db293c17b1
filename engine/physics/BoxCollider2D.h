#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// Size times |scale| around the centre.
class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};
  WorldShape worldShape() const override;
};

}  // namespace engine
