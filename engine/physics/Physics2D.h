#pragma once
#include <vector>

#include "engine/system/Vector2.h"

namespace engine {

class Collider2D;

// Queries over the current transforms of every collider that takes part (enabled, on an active
// object, not marked for destruction). No simulation runs.
struct Physics2D {
  // The collider drawn on top at the point: the highest sprite sorting (layer, then order) of a
  // SpriteRenderer on the collider's own object, objects without one below all others, ties to
  // the collider created later. Null when none contains the point.
  static Collider2D* OverlapPoint(Vector2 point);
  // Every collider at the point, top first as above. Returns the count.
  static int OverlapPointAll(Vector2 point, std::vector<Collider2D*>& out);
  // Every other collider overlapping this one, in creation order. A collider that does not take
  // part overlaps nothing.
  static int OverlapCollider(const Collider2D& collider, std::vector<Collider2D*>& out);
  // The same answers with the earliest made first and the others in no particular order, for a
  // caller that needs no more (a crowd's separation, one query per unit and frame, skips the rest
  // of the ranking).
  static int OverlapColliderEarliestFirst(const Collider2D& collider, std::vector<Collider2D*>& out);
  // Every collider touching the circle, in creation order.
  static int OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& out);
  // Distance 0 (or no direction): the point test at origin. Otherwise the first collider the
  // segment enters, nearer entries first, equal ones by the point order.
  static Collider2D* Raycast(Vector2 origin, Vector2 direction, float distance = 0);

  // For a frame of many queries over colliders whose shapes stay put (the battle's separation,
  // one query per unit): the offsets, sizes and radii are read at the next query and held for the
  // rest of this frame, so that a query no longer reads every collider. A change of those fields
  // later in the frame is seen from the next frame on (or when that collider moves); placement,
  // new and removed colliders and what takes part are seen at once as always.
  static void HoldShapesThisFrame();
};

}  // namespace engine
