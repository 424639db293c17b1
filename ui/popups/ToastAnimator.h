#pragma once
#include <memory>
#include <string>

namespace engine {
class GameObject;
namespace anim {
class Animator;
class AnimatorController;
struct AnimationClip;
}  // namespace anim
}  // namespace engine

namespace Kestovar {

// The animators of the toasts and of the cards they fly: built alike, run alike.
class ToastAnimator {
 public:
  // A one-shot clip of the given length; the caller may add its events before sharing it.
  static std::shared_ptr<engine::anim::AnimationClip> Clip(const std::string& name, float length);
  // "Init" at rest (the default), "Show" running into "Hide", "Hide" into the empty "HideAfter";
  // the clips are prefix + "_Show" and prefix + "_Hide". A new controller on every call: keep it.
  static std::shared_ptr<const engine::anim::AnimatorController> ShowHide(const std::string& prefix,
                                                                          float showLength, float hideLength);
  // The animator on root running controller in unscaled time, so that a toast moves on while the
  // game's time scale is 0.
  static engine::anim::Animator& Add(engine::GameObject& root,
                                     std::shared_ptr<const engine::anim::AnimatorController> controller);
};

}  // namespace Kestovar
