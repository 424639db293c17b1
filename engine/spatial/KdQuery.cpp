/*
 * Answers nearest-k and radius queries, either through a KdTree or by scanning a point list. Both
 * ways keep squared distances while collecting and write roots to the output. Tree searches share
 * found_ as scratch space, so one object must not run two of them at once.
 */
#include "engine/spatial/KdQuery.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// found holds squared distances, nearest first; out gets Euclidean ones farthest first.
void EmitFarthestFirst(const std::vector<KdResult>& found, std::vector<KdResult>& out) {
  out.clear();
  for (auto it = found.rbegin(); it != found.rend(); ++it)
    out.push_back({it->index, std::sqrt(it->distance)});
}

void EmitNearestFirst(std::vector<KdResult>& found, std::vector<KdResult>& out) {
  // The tree appends radius matches in the order it visits them, so they need sorting here;
  // SearchNearest already keeps its set in order.
  std::sort(found.begin(), found.end(), KdResult::Nearer);
  out.clear();
  for (const KdResult& r : found) out.push_back({r.index, std::sqrt(r.distance)});
}

}  // namespace

KdQuery::KdQuery(int capacity) { found_.reserve(capacity > 0 ? static_cast<std::size_t>(capacity) : 0); }

void KdQuery::KNearest(const KdTree& tree, Vector3 position, int k, std::vector<KdResult>& out) {
  // If the tree is not ready, for example when its points changed after the last rebuild, found_
  // and therefore out end up empty.
  tree.SearchNearest(position.x, position.y, k, found_);
  EmitFarthestFirst(found_, out);
}

void KdQuery::Radius(const KdTree& tree, Vector3 position, float radius, std::vector<KdResult>& out) {
  tree.SearchRadius(position.x, position.y, radius, found_);
  EmitNearestFirst(found_, out);
}

void KdQuery::BruteForceKNearest(const std::vector<Vector3>& points, Vector3 position, int k,
                                 std::vector<KdResult>& out) {
  // A linear scan keeping the k best in `out` (nearest first, squared), then turned around.
  out.clear();
  const std::size_t want = k > 0 ? std::min(points.size(), static_cast<std::size_t>(k)) : 0;
  if (want == 0) return;
  for (std::size_t i = 0; i < points.size(); ++i) {
    KdResult r{static_cast<int>(i), PlanarSquaredDistance(position, points[i])};
    if (out.size() == want) {
      // With k = 2 and squared distances 9, 4, 1, the first two are kept as 4, 9; then 1 pushes
      // out 9, and the final reversal and roots give 2, 1.
      if (!KdResult::Nearer(r, out.back())) continue;
      out.pop_back();
    }
    auto it = std::upper_bound(out.begin(), out.end(), r, KdResult::Nearer);
    out.insert(it, r);
  }
  std::reverse(out.begin(), out.end());
  for (KdResult& r : out) r.distance = std::sqrt(r.distance);
}

void KdQuery::BruteForceRadius(const std::vector<Vector3>& points, Vector3 position, float radius,
                               std::vector<KdResult>& out) {
  std::vector<KdResult> all;
  if (radius >= 0)
    for (std::size_t i = 0; i < points.size(); ++i) {
      float d = PlanarSquaredDistance(position, points[i]);
      // Compares the root, as the tree search does, so a radius equal to a reported distance still
      // includes that point.
      if (std::sqrt(d) <= radius) all.push_back({static_cast<int>(i), d});
    }
  EmitNearestFirst(all, out);
}

}  // namespace engine
