#pragma once
#include <cstdint>
#include <vector>

#include "engine/spatial/KdTree.h"

namespace engine {

// A flat point set searched by a linear scan: for the battle's hundred-odd points a side this beats
// a tree, whose rebuild every frame costs more than the scans it saves (bench/bench_battle). Used as
// KdTree is: overwrite points() in place (resizing when the count changes), then Rebuild; queries go
// through a PointSetQuery and give KdQuery's answers exactly.
class PointSet {
 public:
  PointSet() = default;
  PointSet(const PointSet&) = delete;
  PointSet& operator=(const PointSet&) = delete;

  // As KdTree::points(): the list counts as changed from this call on, until the next Rebuild.
  std::vector<Vector3>& points() {
    ++version_;
    return points_;
  }
  const std::vector<Vector3>& points() const { return points_; }
  // Takes the points as they are now; an empty set answers nothing.
  void Rebuild();
  int size() const { return static_cast<int>(points_.size()); }
  // Rebuilt since the points last changed (in count or in place), over at least one point. A stale
  // set answers nothing rather than answer from points that are no longer there.
  bool ready() const;

 private:
  friend class PointSetQuery;
  std::vector<Vector3> points_;
  std::vector<Vector3> built_;  // the points as of the last Rebuild; the searches read these
  std::uint64_t version_ = 0;
  mutable std::uint64_t builtVersion_ = ~std::uint64_t{0};
};

// Reusable search state over a PointSet; its buffer keeps its capacity between searches, so a
// search in a steady battle allocates nothing.
class PointSetQuery {
 public:
  explicit PointSetQuery(int capacity = 2048);

  // min(k, size) results ordered from the farthest of the k to the nearest; among equal distances
  // the lower index counts as the nearer one.
  void KNearest(const PointSet& set, Vector3 position, int k, std::vector<KdResult>& out);
  // Every point at a distance of at most radius (the boundary included), nearest first, equal
  // distances by index.
  void Radius(const PointSet& set, Vector3 position, float radius, std::vector<KdResult>& out);

 private:
  std::vector<KdResult> found_;
};

}  // namespace engine
