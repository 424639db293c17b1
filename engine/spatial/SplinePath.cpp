/*
 * Answers arc-length queries on a polyline: a ratio is folded into 0..1 by ApplyEndRule, scaled by
 * the total length, then located by walking the segments from the front. No length is cached, so
 * each of these queries sums the segments again and sees edits to vertices at once. Paths without
 * vertices or without length are answered before any division by the total.
 */
#include "engine/spatial/SplinePath.h"

#include <cmath>

namespace engine {

namespace {

// Lengths are summed in double so that long paths of many short segments stay exact enough.
double SegmentLength(Vector3 a, Vector3 b) { return static_cast<double>(Vector3::Distance(a, b)); }

double TotalLength(const std::vector<Vector3>& v) {
  double total = 0;
  for (std::size_t i = 1; i < v.size(); ++i) total += SegmentLength(v[i - 1], v[i]);
  return total;
}

}  // namespace

float SplinePath::ApplyEndRule(float ratio, PathEndRule rule) {
  if (std::isnan(ratio)) return 0;
  switch (rule) {
    case PathEndRule::Loop:
      if (std::isinf(ratio)) return 0;
      // Floored, so -0.25 becomes 0.75; a ratio of exactly 1 wraps to 0, the start of the path.
      return ratio - std::floor(ratio);
    case PathEndRule::Reverse: {
      if (std::isinf(ratio)) return 0;
      float m = std::fmod(ratio, 2.0f);
      if (m < 0) m += 2.0f;   // floored modulo
      // A triangle wave of period 2: 1.25 gives 0.75 on the way back, and -0.25 becomes 1.75 above
      // and gives 0.25.
      return 1.0f - std::fabs(m - 1.0f);
    }
    case PathEndRule::Stop:
    default:
      return ratio < 0 ? 0.0f : (ratio > 1 ? 1.0f : ratio);
  }
}

float SplinePath::length() const { return static_cast<float>(TotalLength(vertices)); }

Vector3 SplinePath::GetPointAtRatio(float ratio, PathEndRule rule) const {
  if (vertices.empty()) return Vector3::zero();
  const double total = TotalLength(vertices);
  if (total <= 0) return vertices.front();
  const double target = static_cast<double>(ApplyEndRule(ratio, rule)) * total;
  double walked = 0;
  for (std::size_t i = 1; i < vertices.size(); ++i) {
    const double seg = SegmentLength(vertices[i - 1], vertices[i]);
    // Zero-length segments are passed over, which keeps the division below off zero. With segments
    // of 3 and 1 and a ratio of 0.875, the target is 3.5: the first ends at 3, the second gives t
    // = 0.5.
    if (seg > 0 && walked + seg >= target) {
      const float t = static_cast<float>((target - walked) / seg);
      return Vector3::Lerp(vertices[i - 1], vertices[i], t);
    }
    walked += seg;
  }
  return vertices.back();
}

Vector3 SplinePath::Vertex(int index) const {
  if (index < 0 || index >= VertexCount()) return Vector3::zero();
  return vertices[static_cast<std::size_t>(index)];
}

float SplinePath::RatioAtVertex(int index) const {
  if (index < 0 || index >= VertexCount()) return 0;
  double total = 0, at = 0;
  for (std::size_t i = 1; i < vertices.size(); ++i) {
    total += SegmentLength(vertices[i - 1], vertices[i]);
    // Vertex 0 never matches here, so it keeps the initial 0.
    if (static_cast<int>(i) == index) at = total;
  }
  if (total <= 0) return 0;
  return static_cast<float>(at / total);
}

int SplinePath::VertexAfterRatio(float ratio, PathEndRule rule) const {
  const int n = VertexCount();
  if (n == 0) return 0;
  const double total = TotalLength(vertices);
  const float r = ApplyEndRule(ratio, rule);
  if (total <= 0) return r < 0 ? 0 : n - 1;
  double at = 0;
  for (int i = 0; i < n; ++i) {
    if (i > 0)
      at += SegmentLength(vertices[static_cast<std::size_t>(i - 1)], vertices[static_cast<std::size_t>(i)]);
    // Narrowed to float just as RatioAtVertex does, so a vertex's own ratio compares equal and the
    // strict test moves past it. With segments of 1 and 3, ratio 0.2 gives vertex 1 and 0.25 gives
    // vertex 2.
    if (static_cast<float>(at / total) > r) return i;
  }
  return n - 1;
}

int SplinePath::NearestVertex(Vector3 point) const {
  int best = 0;
  float bestSq = 0;
  for (int i = 0; i < VertexCount(); ++i) {
    const float d = (vertices[static_cast<std::size_t>(i)] - point).sqrMagnitude();
    if (i == 0 || d < bestSq) {
      best = i;
      bestSq = d;
    }
  }
  return best;
}

}  // namespace engine
