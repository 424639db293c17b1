#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/system/Vector3.h"

namespace engine {

// What a ratio outside 0..1 means: wrap around, ping-pong, or hold the end points.
enum class PathEndRule { Loop, Reverse, Stop };

// A polyline through world positions; ratios are fractions of its arc length. A curved path is
// authored with more vertices.
class SplinePath : public Component {
 public:
  std::vector<Vector3> vertices;   // world positions, in order

  float length() const;
  // The point at that fraction of the arc length. One vertex: that point; none: (0, 0, 0).
  Vector3 GetPointAtRatio(float ratio, PathEndRule rule) const;
  int VertexCount() const { return static_cast<int>(vertices.size()); }
  // (0, 0, 0) outside the vertex range.
  Vector3 Vertex(int index) const;
  // The arc-length fraction at a vertex; 0 outside the vertex range.
  float RatioAtVertex(int index) const;
  // The first vertex whose ratio is greater than the (end-ruled) ratio, or the last one at the end.
  int VertexAfterRatio(float ratio, PathEndRule rule) const;
  // By squared distance; the first of equally near vertices; 0 when empty.
  int NearestVertex(Vector3 point) const;

  // The end rule applied to a ratio.
  static float ApplyEndRule(float ratio, PathEndRule rule);
};

}  // namespace engine
