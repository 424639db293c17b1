#pragma once
#include <functional>

#include "engine/core/Component.h"

// Animation events "OnAniEvent" (runs OnEvent) and "SetInActive" (hides the object).
class ReceiveAniEvent : public engine::Component {
 public:
  // Stays set: runs on every event.
  std::function<void()> OnEvent;

  void OnAniEvent();
  void SetInActive();
  void OnAnimationEvent(const engine::AnimationEvent& e) override;
};
