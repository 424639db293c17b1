#pragma once
#include "engine/anim/StateBehaviour.h"

// On an effect's or unit's animator: entering the state "End" releases an effect that releases
// itself, or tells the unit above it.
class UnitBaseEndEvent : public engine::StateBehaviour {
 public:
  void OnStateEnter(engine::anim::Animator& animator, const engine::StateInfo& info) override;
};
