#pragma once
#include "engine/core/Component.h"

// Sits on the sprite child of a model, next to its animator: the swing's "Attack" event reaches the
// model's owner above it. A farmer's look mines with it; the battle's units strike with it once the
// battle has them.
class UnitBaseAttackReceiver : public engine::Component {
 public:
  void OnAnimationEvent(const engine::AnimationEvent& e) override;
};
