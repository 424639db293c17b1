#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderIndex.h"
#include "engine/physics/Physics2DReference.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/SortingLayer.h"

namespace engine {

namespace {

struct Rank {
  bool drawn = false;   // a SpriteRenderer on the collider's object
  int layer = 0, order = 0;
  std::size_t created = 0;
  bool operator<(const Rank& o) const {
    return std::tie(drawn, layer, order, created) < std::tie(o.drawn, o.layer, o.order, o.created);
  }
};

Rank RankOf(const Collider2D& c, std::size_t created) {
  Rank r;
  r.created = created;
  for (const auto& comp : c.gameObject().components()) {
    auto* sr = dynamic_cast<const SpriteRenderer*>(comp.get());
    if (!sr || sr->markedForDestroy()) continue;
    // An unknown layer draws as "Default"; asking NameToID would warn on every query.
    const int layer = ui::SortingLayer::IsKnown(sr->sortingLayerName)
                          ? ui::SortingLayer::GetLayerValueFromName(sr->sortingLayerName)
                          : 0;
    if (!r.drawn || std::tie(layer, sr->sortingOrder) > std::tie(r.layer, r.order)) {
      r.drawn = true;
      r.layer = layer;
      r.order = sr->sortingOrder;
    }
  }
  return r;
}

// Entry distance of the segment origin + dir * t, t in [0, maxT], into the shape; false on a miss.
bool SegmentEntry(const Collider2D::WorldShape& w, Vector2 origin, Vector2 dir, float maxT, float& t) {
  if (w.circle) {
    const Vector2 m = origin - w.center;
    if ((w.center - origin).magnitude() <= w.radius) {  // inside, as Collider2D::OverlapPoint says
      t = 0;
      return true;
    }
    const float c = m.sqrMagnitude() - w.radius * w.radius;
    const float b = Vector2::Dot(m, dir);
    const float disc = b * b - c;   // dir is unit length
    if (b > 0 || disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t <= maxT;
  }
  float lo = 0, hi = maxT;
  const float o[2] = {origin.x, origin.y}, d[2] = {dir.x, dir.y};
  const float mn[2] = {w.center.x - w.half.x, w.center.y - w.half.y};
  const float mx[2] = {w.center.x + w.half.x, w.center.y + w.half.y};
  for (int a = 0; a < 2; ++a) {
    if (std::fabs(d[a]) < 1e-12f) {
      if (o[a] < mn[a] || o[a] > mx[a]) return false;
      continue;
    }
    float t1 = (mn[a] - o[a]) / d[a], t2 = (mx[a] - o[a]) / d[a];
    if (t1 > t2) std::swap(t1, t2);
    lo = std::max(lo, t1);
    hi = std::min(hi, t2);
    if (lo > hi) return false;
  }
  t = lo;
  return true;
}

}  // namespace

// The queries below answer from the index's shapes and ask only the colliders near the query;
// their answers and orders are those of the brute-force scans that follow them, which test every
// collider in creation order with shapes computed on the spot (kept as the reference the tests
// compare the index with).

namespace {

// Reused from query to query: a steady frame of queries allocates nothing.
std::vector<std::pair<Rank, Collider2D*>>& Hits() {
  static std::vector<std::pair<Rank, Collider2D*>> hits;
  return hits;
}

// Queries gather (creation, collider) pairs here and answer in creation order.
std::vector<std::pair<std::uint64_t, Collider2D*>>& Found() {
  static std::vector<std::pair<std::uint64_t, Collider2D*>> found;
  return found;
}

// Reused for the slots whose exact test passed.
std::vector<int>& Overlapping(std::size_t slots) {
  static std::vector<int> overlapping;
  if (overlapping.size() < slots) overlapping.resize(slots);
  return overlapping;
}

// A query's few answers are ranked by counting instead of sorted: no comparison steers a branch
// (their outcomes are coin tosses), and the creation counts never tie. The counts are taken relative
// around the first one's, in 31 bits (further apart, they are sorted), and compared four answers at
// a time.
int ByCreation(std::vector<std::pair<std::uint64_t, Collider2D*>>& found, std::vector<Collider2D*>& out) {
  const std::size_t n = found.size();
  constexpr std::size_t kMost = 32;
  constexpr std::uint64_t kAround = std::uint64_t{1} << 30;
  // Padded to whole fours with a key above every answer's, so that the padding is never counted.
  alignas(16) std::int32_t keys[kMost + 3];
  std::uint64_t spread = 0;
  if (n <= kMost) {
    const std::uint64_t base = n > 0 ? found[0].first - kAround : 0;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint64_t key = found[i].first - base;  // wraps far below the first: caught by spread
      spread |= key;
      keys[i] = static_cast<std::int32_t>(key);
    }
  }
  if (n > kMost || (spread >> 31) != 0) {
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& f : found) out.push_back(f.second);
    return static_cast<int>(n);
  }
  using Four = std::int32_t __attribute__((vector_size(16)));
  const std::size_t blocks = (n + 3) / 4;
  for (std::size_t i = n; i < blocks * 4; ++i) keys[i] = INT32_MAX;
  out.resize(n);
  for (std::size_t b = 0; b < blocks; ++b) {
    Four mine;
    std::memcpy(&mine, keys + 4 * b, sizeof mine);
    Four rank = {0, 0, 0, 0};
    for (std::size_t j = 0; j < n; ++j) rank -= (Four{} + keys[j]) < mine;  // a true lane is -1
    for (std::size_t k = 0; k < 4 && 4 * b + k < n; ++k)
      out[static_cast<std::size_t>(rank[k])] = found[4 * b + k].second;
  }
  return static_cast<int>(n);
}

detail::Box2 PointBox(Vector2 point) {
  return detail::ColliderIndex::BoxOf(Collider2D::WorldShape{true, point, 0, {}});
}

}  // namespace

int Physics2D::OverlapPointAll(Vector2 point, std::vector<Collider2D*>& out) {
  out.clear();
  auto& index = detail::ColliderIndex::Get();
  index.Sync();
  auto& hits = Hits();
  hits.clear();
  index.Near(PointBox(point), [&](int s) {
    Collider2D& c = index.At(s);
    if (Collider2D::Contains(index.ShapeAt(s), point) && c.takesPart())
      hits.push_back({RankOf(c, detail::ColliderIndex::Created(c)), &c});
  });
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
  for (auto& h : hits) out.push_back(h.second);
  return static_cast<int>(out.size());
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
  auto& index = detail::ColliderIndex::Get();
  index.Sync();
  Collider2D* best = nullptr;
  Rank bestRank;
  index.Near(PointBox(point), [&](int s) {
    Collider2D& c = index.At(s);
    if (!Collider2D::Contains(index.ShapeAt(s), point) || !c.takesPart()) return;
    Rank r = RankOf(c, detail::ColliderIndex::Created(c));
    if (!best || bestRank < r) {
      best = &c;
      bestRank = r;
    }
  });
  return best;
}

void Physics2D::HoldShapesThisFrame() {
  detail::ColliderIndex::Get().HoldShapes(Time::frameCount());
}

// The exact test reads the index alone and steers no branch; whether a collider takes part reads
// the collider and its object, so it is asked only of the shapes that overlap.
static std::vector<std::pair<std::uint64_t, Collider2D*>>* GatherOverlaps(const Collider2D& collider) {
  if (!collider.takesPart()) return nullptr;
  auto& index = detail::ColliderIndex::Get();
  index.Sync();
  const Collider2D::WorldShape self = index.Shape(collider);
  int* overlapping = Overlapping(index.Slots()).data();
  std::size_t m = 0;
  index.Near(
      detail::ColliderIndex::BoxOf(self),
      [&](int s) __attribute__((always_inline)) {
        overlapping[m] = s;
        m += static_cast<std::size_t>(detail::ShapesOverlap(self, index.ShapeAt(s)));
      },
      &collider);
  auto& found = Found();
  found.clear();
  for (std::size_t i = 0; i < m; ++i) {
    Collider2D& c = index.At(overlapping[i]);
    if (&c != &collider && c.takesPart()) found.push_back({detail::ColliderIndex::Created(c), &c});
  }
  return &found;
}

int Physics2D::OverlapCollider(const Collider2D& collider, std::vector<Collider2D*>& out) {
  out.clear();
  auto* found = GatherOverlaps(collider);
  return found ? ByCreation(*found, out) : 0;
}

int Physics2D::OverlapColliderEarliestFirst(const Collider2D& collider, std::vector<Collider2D*>& out) {
  out.clear();
  auto* found = GatherOverlaps(collider);
  if (!found || found->empty()) return 0;
  const auto& f = *found;
  std::size_t first = 0;
  for (std::size_t i = 1; i < f.size(); ++i)
    if (f[i].first < f[first].first) first = i;
  out.push_back(f[first].second);
  for (std::size_t i = 0; i < f.size(); ++i)
    if (i != first) out.push_back(f[i].second);
  return static_cast<int>(f.size());
}

int Physics2D::OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& out) {
  out.clear();
  if (!(radius >= 0)) return 0;
  auto& index = detail::ColliderIndex::Get();
  index.Sync();
  const Collider2D::WorldShape circle{true, center, radius, {}};
  int* overlapping = Overlapping(index.Slots()).data();
  std::size_t m = 0;
  index.Near(detail::ColliderIndex::BoxOf(circle), [&](int s) __attribute__((always_inline)) {
    overlapping[m] = s;
    m += static_cast<std::size_t>(detail::ShapesOverlap(circle, index.ShapeAt(s)));
  });
  auto& found = Found();
  found.clear();
  for (std::size_t i = 0; i < m; ++i) {
    Collider2D& c = index.At(overlapping[i]);
    if (c.takesPart()) found.push_back({detail::ColliderIndex::Created(c), &c});
  }
  return ByCreation(found, out);
}

// Segments can cross the whole world: every collider is asked, with the index's shapes.
Collider2D* Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
  const float len = direction.magnitude();
  if (!(distance > 0) || len <= 0) return OverlapPoint(origin);
  auto& index = detail::ColliderIndex::Get();
  index.Sync();
  const Vector2 dir = direction / len;
  const float maxT = std::isinf(distance) ? std::numeric_limits<float>::max() : distance;
  Collider2D* best = nullptr;
  float bestT = 0;
  Rank bestRank;
  const auto& all = detail::AllColliders2D();
  for (std::size_t i = 0; i < all.size(); ++i) {
    float t;
    if (!all[i]->takesPart() || !SegmentEntry(index.Shape(*all[i]), origin, dir, maxT, t)) continue;
    Rank r = RankOf(*all[i], i);
    if (!best || t < bestT || (t == bestT && bestRank < r)) {
      best = all[i];
      bestT = t;
      bestRank = r;
    }
  }
  return best;
}

namespace detail {

int BruteForce2D::OverlapPointAll(Vector2 point, std::vector<Collider2D*>& out) {
  out.clear();
  std::vector<std::pair<Rank, Collider2D*>> hits;  // a reference for tests: allocations do not matter
  const auto& all = detail::AllColliders2D();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i]->takesPart() && all[i]->OverlapPoint(point)) hits.push_back({RankOf(*all[i], i), all[i]});
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
  for (auto& h : hits) out.push_back(h.second);
  return static_cast<int>(out.size());
}

Collider2D* BruteForce2D::OverlapPoint(Vector2 point) {
  Collider2D* best = nullptr;
  Rank bestRank;
  const auto& all = detail::AllColliders2D();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (!all[i]->takesPart() || !all[i]->OverlapPoint(point)) continue;
    Rank r = RankOf(*all[i], i);
    if (!best || bestRank < r) {
      best = all[i];
      bestRank = r;
    }
  }
  return best;
}

int BruteForce2D::OverlapCollider(const Collider2D& collider, std::vector<Collider2D*>& out) {
  out.clear();
  if (!collider.takesPart()) return 0;
  const Collider2D::WorldShape self = collider.worldShape();
  for (Collider2D* c : detail::AllColliders2D())
    if (c != &collider && c->takesPart() && Collider2D::Overlaps(self, c->worldShape())) out.push_back(c);
  return static_cast<int>(out.size());
}

int BruteForce2D::OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& out) {
  out.clear();
  if (!(radius >= 0)) return 0;
  const Collider2D::WorldShape circle{true, center, radius, {}};
  for (Collider2D* c : detail::AllColliders2D())
    if (c->takesPart() && Collider2D::Overlaps(circle, c->worldShape())) out.push_back(c);
  return static_cast<int>(out.size());
}

Collider2D* BruteForce2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
  const float len = direction.magnitude();
  if (!(distance > 0) || len <= 0) return OverlapPoint(origin);
  const Vector2 dir = direction / len;
  const float maxT = std::isinf(distance) ? std::numeric_limits<float>::max() : distance;
  Collider2D* best = nullptr;
  float bestT = 0;
  Rank bestRank;
  const auto& all = detail::AllColliders2D();
  for (std::size_t i = 0; i < all.size(); ++i) {
    float t;
    if (!all[i]->takesPart() || !SegmentEntry(all[i]->worldShape(), origin, dir, maxT, t)) continue;
    Rank r = RankOf(*all[i], i);
    if (!best || t < bestT || (t == bestT && bestRank < r)) {
      best = all[i];
      bestT = t;
      bestRank = r;
    }
  }
  return best;
}

}  // namespace detail

}  // namespace engine
