#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine::anim {

// A single-clip player: one clip at a time, its events sent to the components of its object.
class Animation : public Component {
 public:
  Animation();
  ~Animation() override;

  std::vector<std::shared_ptr<const AnimationClip>> clips;
  bool playAutomatically = true;
  bool unscaledTime = false;

  // From the start; an empty name plays the first clip.
  void Play(std::string_view clip = {});
  // Plays a clip that is not in `clips`; it is dropped when the component is disabled.
  void PlayOnce(std::shared_ptr<const AnimationClip> clip);
  void Stop();
  bool isPlaying() const { return playing_ != nullptr; }
  float time() const { return static_cast<float>(time_); }

  void OnEnable() override;
  void OnDisable() override;

  void Advance();

 private:
  void Start(std::shared_ptr<const AnimationClip> clip);
  std::shared_ptr<const AnimationClip> playing_;
  double time_ = 0;
  bool fresh_ = false;   // events at time 0 still due
  int holdFrame_ = -1;   // started this frame: no advance yet
};

namespace detail {
void TickAnimations();
}

}  // namespace engine::anim

namespace engine {
using anim::Animation;
}
