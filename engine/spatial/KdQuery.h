#pragma once
#include <vector>

#include "engine/spatial/KdTree.h"

namespace engine {

// Reusable search state over any KdTree; its buffers keep their capacity between searches.
class KdQuery {
 public:
  explicit KdQuery(int capacity = 2048);

  // min(k, size) results ordered from the farthest of the k to the nearest. Among equal
  // distances the lower index counts as the nearer one.
  void KNearest(const KdTree& tree, Vector3 position, int k, std::vector<KdResult>& out);
  // Every point at a distance of at most radius, nearest first, equal distances by index.
  void Radius(const KdTree& tree, Vector3 position, float radius, std::vector<KdResult>& out);

  // The same answers by a linear scan over a point list: the reference for tests and benchmarks.
  static void BruteForceKNearest(const std::vector<Vector3>& points, Vector3 position, int k,
                                 std::vector<KdResult>& out);
  static void BruteForceRadius(const std::vector<Vector3>& points, Vector3 position, float radius,
                               std::vector<KdResult>& out);

 private:
  std::vector<KdResult> found_;
};

}  // namespace engine
