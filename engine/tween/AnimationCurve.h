#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

// A cubic Hermite curve through keys sorted by time. Outside the keys it holds the first or the
// last value; an infinite tangent holds the previous key's value up to the next key.
class AnimationCurve {
 public:
  struct Key {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
  };
  std::vector<Key> keys;

  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Key> k) : keys(k) {}
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  float Evaluate(float t) const;
  // Time of the last key (0 without keys).
  float length() const { return keys.empty() ? 0.0f : keys.back().time; }
};

}  // namespace engine

namespace engine::tween {
using engine::AnimationCurve;
}
