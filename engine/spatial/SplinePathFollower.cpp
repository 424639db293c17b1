#include "engine/spatial/SplinePathFollower.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

Vector3 SplinePathFollower::PositionAtRatio(float r) const {
  SplinePath* p = path.get();
  return p ? p->GetPointAtRatio(r, endRule) : Vector3::zero();
}

void SplinePathFollower::Play(float fromRatio) {
  ratio_ = fromRatio;
  playing_ = true;
  // A missing path leaves the object standing where it is.
  if (path) transform().position(PositionAtRatio(fromRatio));
}

void SplinePathFollower::Stop() { playing_ = false; }

void SplinePathFollower::Update() {
  if (!playing_ || !path) return;
  ratio_ += static_cast<double>(speed) * static_cast<double>(Time::deltaTime());
  if (endRule == PathEndRule::Stop && ((speed > 0 && ratio_ >= 1) || (speed < 0 && ratio_ <= 0))) {
    ratio_ = speed > 0 ? 1 : 0;
    playing_ = false;
    transform().position(PositionAtRatio(static_cast<float>(ratio_)));
    onEnd.Invoke();
    return;
  }
  // Endless runs keep the ratio small so single precision never runs out.
  if (endRule == PathEndRule::Loop) ratio_ -= std::floor(ratio_);
  if (endRule == PathEndRule::Reverse) ratio_ -= 2 * std::floor(ratio_ / 2);
  transform().position(PositionAtRatio(static_cast<float>(ratio_)));
}

}  // namespace engine
