/*
 * Makes the clips, controllers and animators that the toasts have in common. A toast takes a
 * controller from ShowHide, or builds its own from Clip, and hands it to Add together with its
 * root object.
 */
#include "ui/popups/ToastAnimator.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"

namespace Kestovar {

std::shared_ptr<engine::anim::AnimationClip> ToastAnimator::Clip(const std::string& name, float length) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = length;
  return clip;
}

std::shared_ptr<const engine::anim::AnimatorController> ToastAnimator::ShowHide(const std::string& prefix,
                                                                                float showLength,
                                                                                float hideLength) {
  // The lambda captures the parameters by reference, so it is only valid while this call runs.
  return engine::anim::AnimatorController::Build([&](engine::anim::AnimatorController::Builder& b) {
    const std::string show = prefix + "_Show";
    const std::string hide = prefix + "_Hide";
    b.Clip(Clip(show, showLength)).Clip(Clip(hide, hideLength));
    // "HideAfter" is as empty as "Init" but separate from it, so an observer can tell a finished
    // run from the rest state. No transition leaves it; the owner has to play another state.
    b.State("Init", "").State("Show", show).State("Hide", hide).State("HideAfter", "");
    b.Default("Init");
    b.Transition("Show", "Hide", 1.0f);
    b.Transition("Hide", "HideAfter", 1.0f);
  });
}

engine::anim::Animator& ToastAnimator::Add(
    engine::GameObject& root, std::shared_ptr<const engine::anim::AnimatorController> controller) {
  auto& animator = root.AddComponent<engine::anim::Animator>();
  animator.controller = std::move(controller);
  animator.updateMode = engine::anim::Animator::UpdateMode::UnscaledTime;
  return animator;
}

}  // namespace Kestovar
