#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class Transform;

namespace detail {

// Collider2D::Overlaps, inline for the queries' inner loops.
[[gnu::always_inline]] inline bool ShapesOverlap(const Collider2D::WorldShape& a,
                                                 const Collider2D::WorldShape& b) {
  if (a.circle && b.circle) return (a.center - b.center).magnitude() <= a.radius + b.radius;
  if (!a.circle && !b.circle)
    return std::fabs(a.center.x - b.center.x) <= a.half.x + b.half.x &&
           std::fabs(a.center.y - b.center.y) <= a.half.y + b.half.y;
  const Collider2D::WorldShape& c = a.circle ? a : b;
  const Collider2D::WorldShape& box = a.circle ? b : a;
  // The box's point nearest to the circle's centre.
  const Vector2 lo = box.center - box.half, hi = box.center + box.half;
  const Vector2 nearest{std::clamp(c.center.x, lo.x, hi.x), std::clamp(c.center.y, lo.y, hi.y)};
  return (c.center - nearest).magnitude() <= c.radius;
}

// A world box known to contain everything a shape's exact tests can reach (padded a little past
// the rounding of those tests).
struct Box2 {
  float lo[2];
  float hi[2];
};

// Every collider's world shape, kept from query to query, with the boxes sorted along x (sweep and
// prune) so a query looks at the colliders whose x range meets its own only. The physics queries
// call Sync first: a shape is computed again when its transform's placement changed (the transform
// tells) or its own offset, size or radius did (public fields: compared on every Sync, one read of
// each collider).
class ColliderIndex {
 public:
  static ColliderIndex& Get();

  void Add(Collider2D& c);
  void Remove(Collider2D& c);
  void Sync();
  // Physics2D::HoldShapesThisFrame: from the next Sync on and until the frame ends, Sync reads the
  // colliders' own fields once only.
  void HoldShapes(int frame) {
    if (heldFrame_ != frame) heldRead_ = false;
    heldFrame_ = frame;
  }

  // After Sync.
  const Collider2D::WorldShape& Shape(const Collider2D& c) const {
    return shapes_[static_cast<std::size_t>(c.slot_)];
  }
  static Box2 BoxOf(const Collider2D::WorldShape& s);
  // Rises with each collider made.
  static std::uint64_t Created(const Collider2D& c) { return c.created_; }

  // fn(int slot) for each collider whose box may meet q, each once, in no particular order;
  // shapes that are not finite are always offered, and a query box that is not finite is offered
  // every collider. The slot names the collider (At) and its shape (ShapeAt) until the next Sync.
  // A query about a collider of the index may name it (`around`): the band is then found from its
  // own place instead of by a search.
  template <class Fn>
  void Near(const Box2& q, Fn&& fn, const Collider2D* around = nullptr) {
    if (!(std::isfinite(q.lo[0]) && std::isfinite(q.lo[1]) && std::isfinite(q.hi[0]) &&
          std::isfinite(q.hi[1]))) {
      for (std::size_t s = 0; s < hot_.size(); ++s)
        if (hot_[s].collider && hot_[s].kind != Kind::Unset) fn(static_cast<int>(s));
      return;
    }
    // No box wider than maxWidth_ starts left of this and still reaches the query.
    const double from = static_cast<double>(q.lo[0]) - maxWidth_;
    const std::size_t n = lo0_.size();
    std::size_t i = around ? FirstFromNear(from, *around) : FirstFrom(from);
    // The boxes of the band are tested without branching (a crowd makes the outcome of each test
    // a coin toss) into a list of the ones that meet the query; fn runs on those. The band ends at
    // the first box starting right of the query (the loop's one exit).
    if (found_.size() < n) found_.resize(n);
    int* found = found_.data();
    const float *l0 = lo0_.data(), *h0 = hi0_.data(), *l1 = lo1_.data(), *h1 = hi1_.data();
    const int* order = order_.data();
    std::size_t m = 0;
    for (; i < n && l0[i] <= q.hi[0]; ++i) {
      found[m] = order[i];
      m += static_cast<std::size_t>((h0[i] >= q.lo[0]) & (l1[i] <= q.hi[1]) & (h1[i] >= q.lo[1]));
    }
    for (std::size_t j = 0; j < m; ++j) fn(found[j]);
    for (int s : outside_) fn(s);
  }
  // Slots in use or free: no query offers more.
  std::size_t Slots() const { return hot_.size(); }
  Collider2D& At(int slot) const { return *hot_[static_cast<std::size_t>(slot)].collider; }
  const Collider2D::WorldShape& ShapeAt(int slot) const { return shapes_[static_cast<std::size_t>(slot)]; }

 private:
  enum class Kind : std::uint8_t { Unset, Box, Circle, Other };
  // Read by Sync for every collider on every query: kept small and together.
  struct Hot {
    Collider2D* collider = nullptr;
    Kind kind = Kind::Unset;
    float inputs[4] = {};  // offset, then size or radius, as the shape was computed from them
  };
  struct Cold {
    Transform* transform = nullptr;
    int nextOnTransform = -1;  // the next collider on the same object
    bool moved = false;        // in moved_
    int sortedAt = -1;         // place in order_
    int outsideAt = -1;        // place in outside_
    Box2 box{};
  };

  ColliderIndex();
  // Transform::watchHook_: the placement of the colliders from `slot` on changed after a read.
  static void Moved(int slot);
  std::size_t Live() const { return hot_.size() - free_.size(); }
  void Refresh(int slot);
  static bool InputsChanged(const Hot& h);
  static void ReadInputs(const Collider2D& c, Kind kind, float (&inputs)[4]);
  // Sorted along x by the box's left edge, or kept outside when the box is not finite.
  void Place(int slot);
  void Unplace(int slot);
  void Put(std::size_t at, int slot);
  void Swap(std::size_t a, std::size_t b);
  std::size_t FirstFrom(double x) const;
  // The same, walking left from the place of a collider whose box starts at x or right of it (a
  // crowd's band is a few dozen boxes: a short walk the branch predictor follows, where a search
  // over every box guesses wrong at half its steps).
  std::size_t FirstFromNear(double x, const Collider2D& c) const {
    const int slot = c.slot_;
    const int at = slot >= 0 && static_cast<std::size_t>(slot) < cold_.size() ? cold_[slot].sortedAt : -1;
    if (at < 0 || !(static_cast<double>(lo0_[static_cast<std::size_t>(at)]) >= x)) return FirstFrom(x);
    std::size_t i = static_cast<std::size_t>(at);
    while (i > 0 && static_cast<double>(lo0_[i - 1]) >= x) --i;
    return i;
  }
  void Widen(float width);
  void NarrowAfter(float removedWidth);

  std::vector<Hot> hot_;
  std::vector<Cold> cold_;
  std::vector<Collider2D::WorldShape> shapes_;  // by slot, dense: the exact tests read them
  std::vector<int> free_;
  std::vector<int> moved_;
  std::vector<int> outside_;
  // The sorted boxes, one array a side, in the order of order_ (slots).
  std::vector<int> order_;
  std::vector<int> found_;  // Near's list, kept for the next query
  std::vector<float> lo0_, hi0_, lo1_, hi1_;
  float maxWidth_ = 0;
  int heldFrame_ = -1;       // the frame whose shapes are held
  bool heldRead_ = false;    // read once in that frame
  int unset_ = 0;            // colliders not shaped yet
  int other_ = 0;            // colliders of a class of their own, shaped on every Sync
  bool widthStale_ = false;  // the widest box left or shrank: maxWidth_ may be too wide
};

}  // namespace detail
}  // namespace engine
