#pragma once
#include <memory>

#include "engine/anim/AnimatorController.h"

namespace engine {

class GameObject;
namespace anim {
class Animator;
}  // namespace anim
}  // namespace engine

namespace Kestovar {

class UIBase;

// The standard show/hide animator of the game's screens: "Init" (the opening) runs into "Idle",
// "Hide" runs into the empty end state "Empty", which is also where an animator sits before its
// first show. It runs on unscaled time, so screens open, animate and close while the game's time
// scale is 0.
class UIScreenAnimator {
 public:
  static constexpr float kInitLength = 0.25f;
  static constexpr float kHideLength = 0.2f;

  // Shared by every screen that uses it.
  static std::shared_ptr<const engine::anim::AnimatorController> Controller();
  // The standard states, clips, trigger and transitions, in the builder's first layer: a screen whose
  // animator does more builds its own controller on them and so keeps the same show and hide hooks.
  static void AddShowHide(engine::anim::AnimatorController::Builder& b);
  // Adds the animator and the state behaviour to the screen's root object and makes it the
  // screen's show/hide animator, with "Init" as its show state.
  static engine::anim::Animator& Attach(engine::GameObject& root, UIBase& screen);
  // The same with a controller built on AddShowHide.
  static engine::anim::Animator& Attach(engine::GameObject& root, UIBase& screen,
                                        std::shared_ptr<const engine::anim::AnimatorController> controller);
};

}  // namespace Kestovar
