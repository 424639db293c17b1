#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/system/Bounds.h"
#include "engine/system/Vector2.h"

namespace engine {

namespace detail {
class ColliderIndex;
}  // namespace detail

// A 2D shape for queries only: nothing is simulated. Shapes are axis-aligned in world space
// (rotation is ignored) and their boundaries count as inside.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  Vector2 offset;
  bool isTrigger = false;   // kept for the scenes; queries do not filter on it

  // The world box around the shape (z: the object's depth, no thickness).
  Bounds bounds() const;
  bool OverlapPoint(Vector2 point) const;
  // Enabled, on an object active in hierarchy, not marked for destruction.
  bool takesPart() const;

  // The shape in world space: a circle (centre, radius) or a box (centre, half size).
  struct WorldShape {
    bool circle;
    Vector2 center;
    float radius;
    Vector2 half;
  };
  virtual WorldShape worldShape() const = 0;
  // Boundaries touching count as overlapping.
  static bool Overlaps(const WorldShape& a, const WorldShape& b);
  // The boundary counts as inside.
  static bool Contains(const WorldShape& w, Vector2 point);

 protected:
  Collider2D();
  // The world centre: the object's position plus the offset scaled by the lossy scale.
  Vector2 WorldCenter() const;
  Vector2 LossyScale2() const;

 private:
  friend class detail::ColliderIndex;
  std::uint64_t created_;   // rises with each collider made: the creation order of the queries
  int slot_ = -1;           // in the physics queries' index
};

namespace detail {
// Every collider alive, in creation order (the physics queries walk it).
const std::vector<Collider2D*>& AllColliders2D();
}  // namespace detail

}  // namespace engine
