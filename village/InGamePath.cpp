/*
 * Answers point and vertex queries on a spline, which each query reaches anew through its
 * follower. Time queries divide by totalTime and go on as ratio queries: with the default 5, a
 * time of 2.5 becomes ratio 0.5. Without a follower or spline, ratio queries give the origin,
 * vertex positions the far-off point, and counts, indices and fractions 0.
 */
#include "village/InGamePath.h"

#include "engine/spatial/SplinePathFollower.h"

const engine::SplinePath* InGamePath::Spline() const {
  const engine::SplinePathFollower* follower = mainPath.get();
  return follower ? follower->path.get() : nullptr;
}

engine::Vector3 InGamePath::GetPathByRatio(float ratio, engine::PathEndRule rule) const {
  const engine::SplinePath* spline = Spline();
  return spline ? spline->GetPointAtRatio(ratio, rule) : engine::Vector3{};
}

engine::Vector3 InGamePath::GetPathByTime(float time, engine::PathEndRule rule) const {
  float ratio = time / totalTime;
  if (slot && rule == engine::PathEndRule::Reverse) ratio = (time - totalTime) / totalTime + 1;
  return GetPathByRatio(ratio, rule);
}

int InGamePath::GetPathIdxAtTime(float time, engine::PathEndRule rule) const {
  return GetPathIdxAtRatio(time / totalTime, rule);
}

int InGamePath::GetPathIdxAtRatio(float ratio, engine::PathEndRule rule) const {
  const engine::SplinePath* spline = Spline();
  return spline ? spline->VertexAfterRatio(ratio, rule) : 0;
}

engine::Vector3 InGamePath::GetPathIndex(int idx) const {
  const engine::SplinePath* spline = Spline();
  if (!spline || idx < 0 || idx >= spline->VertexCount()) return {5000, 0, 0};
  return spline->Vertex(idx);
}

int InGamePath::GetPathIndexMax() const {
  const engine::SplinePath* spline = Spline();
  return spline ? spline->VertexCount() : 0;
}

engine::Vector3 InGamePath::GetPathFirst() const {
  return GetPathIndex(0);
}

// With no vertices the index becomes -1, which GetPathIndex answers with its far-off point instead
// of reading the spline.
engine::Vector3 InGamePath::GetPathLast() const {
  return GetPathIndex(GetPathIndexMax() - 1);
}

float InGamePath::GetTimebyIdx(int idx) const {
  const engine::SplinePath* spline = Spline();
  return spline ? spline->RatioAtVertex(idx) : 0;
}

int InGamePath::GetRatioByIdx(engine::Vector3 point) const {
  const engine::SplinePath* spline = Spline();
  return spline ? spline->NearestVertex(point) : 0;
}
