#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/system/Vector3.h"

namespace engine {

struct KdResult {
  int index;
  float distance;   // Euclidean, not squared

  // The order of every search's answers: nearer first, equal distances by index.
  static bool Nearer(const KdResult& a, const KdResult& b) {
    return a.distance < b.distance || (a.distance == b.distance && a.index < b.index);
  }
};

// The squared distance in (x, y), summed in the one order every search structure uses, so that their
// ties and boundary cases agree bit for bit.
inline float PlanarSquaredDistance(Vector3 q, Vector3 p) {
  float r = 0;
  const float dx = q.x - p.x;
  r += dx * dx;
  const float dy = q.y - p.y;
  r += dy * dy;
  return r;
}

// A 2D tree over the (x, y) of its points. Overwrite points() in place (resizing when the count
// changes), then Rebuild; queries go through a KdQuery.
class KdTree {
 public:
  explicit KdTree(int leafSize = 32);
  ~KdTree();
  KdTree(const KdTree&) = delete;
  KdTree& operator=(const KdTree&) = delete;

  // The writable list counts as changed from this call on: a query after it and before the next
  // Rebuild compares the points with the rebuilt ones once (a read through it changes nothing).
  // A reference kept from before a Rebuild and written through after it is not noticed; the
  // tree then answers from the points as they were at that Rebuild.
  std::vector<Vector3>& points() {
    ++version_;
    return points_;
  }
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
  std::uint64_t version_ = 0;   // bumped by each call of the writable points()
  mutable std::uint64_t builtVersion_ = ~std::uint64_t{0};   // the version built_ is known to match
};

}  // namespace engine
