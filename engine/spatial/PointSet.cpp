#include "engine/spatial/PointSet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

void PointSet::Rebuild() {
  built_.assign(points_.begin(), points_.end());  // keeps its capacity: nothing allocated in a steady state
  builtVersion_ = version_;
}

bool PointSet::ready() const {
  static_assert(sizeof(Vector3) == 3 * sizeof(float), "points are compared as plain floats");
  if (points_.empty() || built_.size() != points_.size()) return false;
  if (builtVersion_ == version_) return true;
  // The writable list was asked for since the rebuild: unchanged points keep the set usable.
  if (std::memcmp(built_.data(), points_.data(), points_.size() * sizeof(Vector3)) != 0) return false;
  builtVersion_ = version_;
  return true;
}

PointSetQuery::PointSetQuery(int capacity) {
  found_.reserve(capacity > 0 ? static_cast<std::size_t>(capacity) : 0);
}

void PointSetQuery::KNearest(const PointSet& set, Vector3 position, int k, std::vector<KdResult>& out) {
  out.clear();
  if (k <= 0 || !set.ready()) return;
  const std::vector<Vector3>& pts = set.built_;
  const std::size_t n = pts.size();
  const std::size_t want = std::min(n, static_cast<std::size_t>(k));
  found_.clear();
  if (want * 4 >= n) {
    // Most of the set is wanted (the far-target query): sort everything once.
    for (std::size_t i = 0; i < n; ++i)
      found_.push_back({static_cast<int>(i), PlanarSquaredDistance(position, pts[i])});
    if (want < n) {
      std::nth_element(found_.begin(), found_.begin() + static_cast<std::ptrdiff_t>(want), found_.end(),
                       KdResult::Nearer);
      found_.resize(want);
    }
    std::sort(found_.begin(), found_.end(), KdResult::Nearer);
  } else {
    // A few nearest: a small sorted buffer, nearest first, that each point enters by insertion.
    for (std::size_t i = 0; i < n; ++i) {
      const KdResult r{static_cast<int>(i), PlanarSquaredDistance(position, pts[i])};
      if (found_.size() == want) {
        if (!KdResult::Nearer(r, found_.back())) continue;
        found_.pop_back();
      }
      std::size_t at = found_.size();
      found_.push_back(r);
      while (at > 0 && KdResult::Nearer(r, found_[at - 1])) {
        found_[at] = found_[at - 1];
        --at;
      }
      found_[at] = r;
    }
  }
  for (auto it = found_.rbegin(); it != found_.rend(); ++it)
    out.push_back({it->index, std::sqrt(it->distance)});
}

void PointSetQuery::Radius(const PointSet& set, Vector3 position, float radius, std::vector<KdResult>& out) {
  out.clear();
  if (!(radius >= 0) || !set.ready()) return;
  const std::vector<Vector3>& pts = set.built_;
  found_.clear();
  // A square safely above every match spares the root of the points far outside.
  const float inf = std::numeric_limits<float>::infinity();
  const float above = std::nextafter(radius, inf);
  const float bound = std::nextafter(above * above, inf);
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const float d = PlanarSquaredDistance(position, pts[i]);
    // The reported distance decides, so a query with a distance the set reported finds that point.
    if (d <= bound && std::sqrt(d) <= radius) found_.push_back({static_cast<int>(i), d});
  }
  std::sort(found_.begin(), found_.end(), KdResult::Nearer);
  for (const KdResult& r : found_) out.push_back({r.index, std::sqrt(r.distance)});
}

}  // namespace engine
