#pragma once
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine::anim {

// A timed call into the components of the animator's object.
struct AnimationEvent {
  AnimationEvent() = default;
  AnimationEvent(float t, std::string function, std::string s = {}, float f = 0, int i = 0)
      : time(t),
        functionName(std::move(function)),
        stringParameter(std::move(s)),
        floatParameter(f),
        intParameter(i) {}
  float time = 0;
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
};

// A clip is content: a name, a length, a loop flag and its events. Immutable once shared.
struct AnimationClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimationEvent> events;
};

// What a state reports to behaviours, observers and CurrentState.
struct StateInfo {
  std::string name;
  int layer = 0;
  float normalizedTime = 0;
  float length = 0;
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

// Play without a time.
inline constexpr float kNoTime = -std::numeric_limits<float>::infinity();

}  // namespace engine::anim

namespace engine {
using anim::AnimationClip;
using anim::AnimationEvent;
using anim::kNoTime;
using anim::StateInfo;
}  // namespace engine
