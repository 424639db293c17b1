#pragma once
#include "engine/anim/AnimationClip.h"

namespace engine::anim {

class Animator;

// Receives enter, exit and update calls for every state of every layer of its animator, and
// filters by name itself.
class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  virtual void OnStateEnter(Animator&, const StateInfo&) {}
  virtual void OnStateExit(Animator&, const StateInfo&) {}
  virtual void OnStateUpdate(Animator&, const StateInfo&) {}
};

}  // namespace engine::anim

namespace engine {
using anim::StateBehaviour;
}
