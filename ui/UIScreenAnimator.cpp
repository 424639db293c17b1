/*
 * Builds the shared show/hide controller once and fits it to a screen's root, together with the
 * behaviour that turns state changes into the screen's hooks.
 */
#include "ui/UIScreenAnimator.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "ui/UIBase.h"
#include "ui/UIBaseStateMachine.h"

namespace Kestovar {

void UIScreenAnimator::AddShowHide(engine::anim::AnimatorController::Builder& b) {
  auto init = std::make_shared<engine::AnimationClip>();
  init->name = "UI_Init";
  init->length = kInitLength;
  auto hide = std::make_shared<engine::AnimationClip>();
  hide->name = "UI_Hide";
  hide->length = kHideLength;
  b.Clip(init).Clip(hide);
  b.Trigger("Hide");
  // The names must match those tested in UIBaseStateMachine; a renamed state would no longer fire
  // its hook. No transition added here leads into "Init" or "Hide".
  b.State("Empty", "").State("Init", "UI_Init").State("Idle", "").State("Hide", "UI_Hide");
  b.Default("Empty");
  b.Transition("Init", "Idle", 1.0f);
  b.Transition("Hide", "Empty", 1.0f);
}

std::shared_ptr<const engine::anim::AnimatorController> UIScreenAnimator::Controller() {
  // Built on the first call and const afterwards, since all its users share the one instance.
  static const std::shared_ptr<const engine::anim::AnimatorController> controller =
      engine::anim::AnimatorController::Build(&UIScreenAnimator::AddShowHide);
  return controller;
}

engine::anim::Animator& UIScreenAnimator::Attach(engine::GameObject& root, UIBase& screen) {
  return Attach(root, screen, Controller());
}

engine::anim::Animator& UIScreenAnimator::Attach(
    engine::GameObject& root, UIBase& screen,
    std::shared_ptr<const engine::anim::AnimatorController> controller) {
  // One instance can serve every animator because it has no fields and finds the screen through
  // the animator passed in.
  static const std::shared_ptr<UIBaseStateMachine> behaviour = std::make_shared<UIBaseStateMachine>();
  auto& animator = root.AddComponent<engine::anim::Animator>();
  animator.controller = std::move(controller);
  animator.updateMode = engine::anim::Animator::UpdateMode::UnscaledTime;
  animator.AddBehaviour(behaviour);
  screen.activeAnimator = &animator;
  screen.uiShowStateName = "Init";
  return animator;
}

}  // namespace Kestovar
