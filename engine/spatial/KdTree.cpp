#include "engine/spatial/KdTree.h"

#include <nanoflann.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// nanoflann reads the tree's copy of the points made at the last rebuild, so a search always
// matches the layout it was built for; whether the live points still match it is the version's
// business (KdTree::ready).
struct PointSource {
  const std::vector<Vector3>* points;
  std::size_t kdtree_get_point_count() const { return points->size(); }
  float kdtree_get_pt(std::size_t i, std::size_t dim) const {
    return dim == 0 ? (*points)[i].x : (*points)[i].y;
  }
  template <class Box>
  bool kdtree_get_bbox(Box&) const { return false; }
};

using Metric = nanoflann::L2_Simple_Adaptor<float, PointSource, float, std::uint32_t>;
using Tree = nanoflann::KDTreeSingleIndexAdaptor<Metric, PointSource, 2, std::uint32_t>;

// nanoflann only offers a point whose squared distance is strictly below worstDist(); answering
// the next float above the real limit lets ties with the limit in, and addPoint decides.
float JustAbove(float v) { return std::nextafter(v, std::numeric_limits<float>::infinity()); }

// Keeps the k best by (squared distance, index), so equal distances resolve to the lower index
// whatever order the tree visits them in.
class NearestSet {
 public:
  NearestSet(std::vector<KdResult>& buf, std::size_t k) : buf_(buf), k_(k) { buf_.clear(); }
  bool full() const { return buf_.size() == k_; }
  float worstDist() const {
    return full() ? JustAbove(buf_.back().distance) : std::numeric_limits<float>::max();
  }
  bool addPoint(float dist, std::uint32_t index) {
    const int idx = static_cast<int>(index);
    if (full()) {
      const KdResult& w = buf_.back();
      if (dist > w.distance || (dist == w.distance && idx > w.index)) return true;
      buf_.pop_back();
    }
    auto it = buf_.end();
    while (it != buf_.begin()) {
      auto prev = it - 1;
      if (prev->distance < dist || (prev->distance == dist && prev->index < idx)) break;
      it = prev;
    }
    buf_.insert(it, KdResult{idx, dist});
    return true;
  }

 private:
  std::vector<KdResult>& buf_;
  std::size_t k_;
};

// Keeps the points whose reported distance, sqrt of the squared one, is at most the radius: a
// query with the distance the tree reported for a point finds that point. Comparing squares
// instead (dist <= radius * radius) misses it about one time in four, as radius * radius rounds
// apart from the square it came from. The tree prunes with a square safely above every match.
class WithinSet {
 public:
  WithinSet(std::vector<KdResult>& buf, float radius)
      : buf_(buf), radius_(radius), bound_(JustAbove(Square(JustAbove(radius)))) {
    buf_.clear();
  }
  bool full() const { return true; }
  float worstDist() const { return bound_; }
  bool addPoint(float dist, std::uint32_t index) {
    if (std::sqrt(dist) <= radius_) buf_.push_back(KdResult{static_cast<int>(index), dist});
    return true;
  }

 private:
  static float Square(float v) { return v * v; }
  std::vector<KdResult>& buf_;
  float radius_;
  float bound_;
};

}  // namespace

struct KdTree::Index {
  PointSource source;
  Tree tree;
  Index(const std::vector<Vector3>& pts, int leafSize)
      : source{&pts},
        tree(2, source,
             nanoflann::KDTreeSingleIndexAdaptorParams(
                 static_cast<std::size_t>(leafSize),
                 nanoflann::KDTreeSingleIndexAdaptorFlags::SkipInitialBuildIndex)) {}
};

KdTree::KdTree(int leafSize) : leafSize_(leafSize < 1 ? 1 : leafSize) {}

KdTree::~KdTree() = default;

void KdTree::Rebuild() {
  built_.assign(points_.begin(), points_.end());  // keeps its capacity: no allocation in a steady state
  builtVersion_ = version_;
  if (built_.empty()) return;   // nanoflann is never built over zero points
  if (!index_) index_ = std::make_unique<Index>(built_, leafSize_);
  index_->tree.buildIndex();
}

// The usual frame (points written, Rebuild, searches) finds the versions equal. Only after the
// writable list was asked for since the rebuild are the points compared, once: equal, the tree
// takes the new version as its own and answers without comparing again.
bool KdTree::ready() const {
  static_assert(sizeof(Vector3) == 3 * sizeof(float), "points are compared as plain floats");
  if (!index_ || points_.empty() || built_.size() != points_.size()) return false;
  if (builtVersion_ == version_) return true;
  if (std::memcmp(built_.data(), points_.data(), points_.size() * sizeof(Vector3)) != 0) return false;
  builtVersion_ = version_;
  return true;
}

void KdTree::SearchNearest(float x, float y, int k, std::vector<KdResult>& found) const {
  found.clear();
  if (!ready() || k <= 0) return;
  std::size_t want = std::min<std::size_t>(static_cast<std::size_t>(k), points_.size());
  if (found.capacity() < want + 1) found.reserve(want + 1);
  NearestSet set(found, want);
  const float q[2] = {x, y};
  index_->tree.findNeighbors(set, q, nanoflann::SearchParams());
}

void KdTree::SearchRadius(float x, float y, float radius, std::vector<KdResult>& found) const {
  found.clear();
  if (!ready() || !(radius >= 0)) return;
  WithinSet set(found, radius);
  const float q[2] = {x, y};
  index_->tree.findNeighbors(set, q, nanoflann::SearchParams());
}

}  // namespace engine
