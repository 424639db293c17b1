#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::anim {
class Animation;
struct AnimationClip;
}  // namespace engine::anim

// Plays one clip on this object each time it is shown, through a player of its own.
class PlayAnimationOnEnable : public engine::Component {
 public:
  std::shared_ptr<const engine::anim::AnimationClip> animationClip;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  engine::anim::Animation* Player() const { return graph_.get(); }

 private:
  engine::Ref<engine::anim::Animation> graph_;
};
