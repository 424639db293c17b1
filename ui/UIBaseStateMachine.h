#pragma once
#include "engine/anim/StateBehaviour.h"

namespace Kestovar {

// Turns the named states of a screen's animator into the screen's hooks: entering "Idle" ends the
// show, entering "Hide" starts the hide, leaving "Init" shows the content, leaving "Hide" ends the hide.
// Looks for the screen on the animator's own object and does nothing without one.
class UIBaseStateMachine : public engine::StateBehaviour {
 public:
  void OnStateEnter(engine::anim::Animator& animator, const engine::StateInfo& state) override;
  void OnStateExit(engine::anim::Animator& animator, const engine::StateInfo& state) override;
};

}  // namespace Kestovar
