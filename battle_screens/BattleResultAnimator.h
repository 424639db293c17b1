#pragma once
#include <memory>

namespace engine {
class GameObject;
namespace anim {
class Animator;
class AnimatorController;
}  // namespace anim
}  // namespace engine

namespace Kestovar {

class UIBase;

// The result popups' animator: the standard show and hide, and the outcome's look on a second layer.
// The popup sets the bool "Win" as it fills in the outcome; once the opening has played the layer
// enters "Victory" or "Defeat" by it, and it follows the bool should the outcome be set again while
// the popup stands. The layer goes back to its waiting state whenever the popup is hidden (an
// animator forgets its states when its object goes off), so each showing plays its look afresh.
class BattleResultAnimator {
 public:
  static constexpr const char* kLayer = "Result";
  static constexpr const char* kWaitState = "ResultWait";
  static constexpr const char* kVictoryState = "Victory";
  static constexpr const char* kDefeatState = "Defeat";
  static constexpr float kLookLength = 0.6f;

  static std::shared_ptr<const engine::anim::AnimatorController> Controller();
  // Makes it the screen's show/hide animator (the popup's template is built without the standard one).
  static engine::anim::Animator& Attach(engine::GameObject& root, UIBase& screen);
};

}  // namespace Kestovar
