#pragma once
#include <vector>

#include "engine/system/Vector2.h"

namespace engine {

class Collider2D;

namespace detail {

// The physics queries as plain scans: every collider in creation order, each shape computed from
// its transform on the spot. Physics2D gives the same answers in the same order through its index;
// tests compare the two.
struct BruteForce2D {
  static Collider2D* OverlapPoint(Vector2 point);
  static int OverlapPointAll(Vector2 point, std::vector<Collider2D*>& out);
  static int OverlapCollider(const Collider2D& collider, std::vector<Collider2D*>& out);
  static int OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& out);
  static Collider2D* Raycast(Vector2 origin, Vector2 direction, float distance = 0);
};

}  // namespace detail
}  // namespace engine
