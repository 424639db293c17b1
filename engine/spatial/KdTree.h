#pragma once
#include <memory>
#include <vector>

#include "engine/system/Vector3.h"

namespace engine {

struct KdResult {
  int index;
  float distance;   // Euclidean, not squared
};

// A 2D tree over the (x, y) of its points. Overwrite points() in place (resizing when the count
// changes), then Rebuild; queries go through a KdQuery.
class KdTree {
 public:
  explicit KdTree(int leafSize = 32);
  ~KdTree();
  KdTree(const KdTree&) = delete;
  KdTree& operator=(const KdTree&) = delete;

  std::vector<Vector3>& points() { return points_; }
  const std::vector<Vector3>& points() const { return points_; }
  // Builds over points(); an empty set builds nothing.
  void Rebuild();
  int size() const { return static_cast<int>(points_.size()); }
  // Rebuilt since the points last changed (in count or in place), over at least one point:
  // queries answer. A stale tree answers nothing rather than answer from the old layout.
  bool ready() const;

 private:
  friend class KdQuery;
  struct Index;
  // Both fill `found` as (index, squared distance); KdQuery sorts and converts them.
  void SearchNearest(float x, float y, int k, std::vector<KdResult>& found) const;
  void SearchRadius(float x, float y, float radius, std::vector<KdResult>& found) const;

  int leafSize_;
  std::vector<Vector3> points_;
  std::unique_ptr<Index> index_;
  std::vector<Vector3> built_;  // the points as of the last Rebuild; the index reads these
};

}  // namespace engine
