#pragma once
#include <functional>

#include "engine/core/Component.h"

// Two animation events, "OnAnimationEvent" and "OnAnimationEventTwo", each with its own callback.
class AnimationEventReceive : public engine::Component {
 public:
  // Both stay set: they run on every event.
  std::function<void()> OnAnimEvent;
  std::function<void()> OnAnimEventTwo;

  void OnAnimationEvent();
  void OnAnimationEventTwo();
  void OnAnimationEvent(const engine::AnimationEvent& e) override;
};
