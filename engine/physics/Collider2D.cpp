#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ColliderIndex.h"

namespace engine {

namespace {
std::vector<Collider2D*>& Registry() {
  static std::vector<Collider2D*> all;
  return all;
}
}  // namespace

namespace detail {
const std::vector<Collider2D*>& AllColliders2D() { return Registry(); }
}  // namespace detail

// Registered at construction, so the list is in creation order without sorting.
Collider2D::Collider2D() {
  static std::uint64_t made = 0;
  created_ = made++;
  Registry().push_back(this);
  detail::ColliderIndex::Get().Add(*this);
}

Collider2D::~Collider2D() {
  detail::ColliderIndex::Get().Remove(*this);
  auto& all = Registry();
  auto it = std::find(all.begin(), all.end(), this);
  if (it != all.end()) all.erase(it);
}

bool Collider2D::takesPart() const { return isAlive() && isActiveAndEnabled() && !markedForDestroy(); }

Vector2 Collider2D::LossyScale2() const {
  Vector3 s = transform().lossyScale();
  return {s.x, s.y};
}

Vector2 Collider2D::WorldCenter() const {
  Vector3 p = transform().position();
  Vector2 s = LossyScale2();
  return {p.x + offset.x * s.x, p.y + offset.y * s.y};
}

Bounds Collider2D::bounds() const {
  WorldShape w = worldShape();
  Vector2 half = w.circle ? Vector2{w.radius, w.radius} : w.half;
  return Bounds({w.center.x, w.center.y, transform().position().z}, {half.x * 2, half.y * 2, 0});
}

// Circle tests compare the distance itself, computed as Vector2::Distance computes it, so a point
// at the distance the engine reports from the centre is inside (squares rounded another way are
// not: a radius squared can fall below the squared distance it came from).
bool Collider2D::OverlapPoint(Vector2 point) const {
  return Contains(worldShape(), point);
}

bool Collider2D::Contains(const WorldShape& w, Vector2 point) {
  if (w.circle) return (w.center - point).magnitude() <= w.radius;
  return std::fabs(point.x - w.center.x) <= w.half.x && std::fabs(point.y - w.center.y) <= w.half.y;
}

bool Collider2D::Overlaps(const WorldShape& a, const WorldShape& b) {
  return detail::ShapesOverlap(a, b);
}

}  // namespace engine
