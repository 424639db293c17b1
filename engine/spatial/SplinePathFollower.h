#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/spatial/SplinePath.h"

namespace engine {

// Moves its object along a SplinePath at a speed in path fractions per second of scaled time,
// so a run takes 1 / speed seconds whatever the path's length.
class SplinePathFollower : public Component {
 public:
  Ref<SplinePath> path;
  float speed = 0;                          // path fractions per second
  PathEndRule endRule = PathEndRule::Stop;  // Loop and Reverse never end

  // Places the object at fromRatio at once and starts moving.
  void Play(float fromRatio = 0);
  // Stops where it stands; no end event.
  void Stop();
  bool isPlaying() const { return playing_; }
  float ratio() const { return static_cast<float>(ratio_); }
  // The point at a fraction of the path under the end rule; (0, 0, 0) without a path.
  Vector3 PositionAtRatio(float ratio) const;

  // Raised once when a Stop-rule run reaches its end (after the object is placed there).
  Event<> onEnd;

  void Update() override;

 private:
  double ratio_ = 0;   // summed in double: a run of n equal steps ends on the n-th
  bool playing_ = false;
};

}  // namespace engine
