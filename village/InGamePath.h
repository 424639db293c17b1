#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/spatial/SplinePath.h"
#include "engine/system/Vector3.h"

namespace engine {
class SplinePathFollower;
}

// One unit path of the village stage: from a barracks floor to a gathering ground. The walkers
// read points along it by fraction; the other queries serve the stage and the tutorials.
class InGamePath : public engine::Component {
 public:
  // The spline placed in the stage, read through its follower.
  engine::Ref<engine::SplinePathFollower> mainPath;
  // The run length the time queries divide by.
  float totalTime = 5;
  bool slot = true;

  // The point at that fraction of the path's length; the end rule decides outside 0..1.
  engine::Vector3 GetPathByRatio(float ratio, engine::PathEndRule rule) const;
  float TotalDuration() const { return totalTime; }
  engine::Vector3 GetPathByTime(float time, engine::PathEndRule rule) const;
  float GetPathRatioByTime(float time) const { return time / totalTime; }
  int GetPathIdxAtTime(float time, engine::PathEndRule rule) const;
  int GetPathIdxAtRatio(float ratio, engine::PathEndRule rule) const;
  // The vertex position; at or beyond the vertex count a point far off every map, (5000, 0, 0).
  engine::Vector3 GetPathIndex(int idx) const;
  int GetPathIndexMax() const;
  engine::Vector3 GetPathFirst() const;
  engine::Vector3 GetPathLast() const;
  // The fraction of the path at a vertex; 0 at or beyond the vertex count.
  float GetTimebyIdx(int idx) const;
  // The vertex nearest to the point (the first of equally near ones; 0 without vertices).
  int GetRatioByIdx(engine::Vector3 point) const;

 private:
  const engine::SplinePath* Spline() const;
};
