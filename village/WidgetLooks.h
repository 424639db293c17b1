#pragma once
#include <memory>

namespace engine {
namespace anim {
class Animator;
class AnimatorController;
}  // namespace anim
namespace ui {
class Graphic;
}
}  // namespace engine

// What the world widgets' buttons share: the three looks a button plays by name or by trigger.
namespace Kestovar::WidgetLooks {

// States "Normal", "Disabled" and "Pressed"; the triggers of the same names lead to them from any
// state, and "Pressed" goes back to "Normal" when its short clip ends.
std::shared_ptr<const engine::anim::AnimatorController> ButtonController();
// Greys the graphic while the animator stands in "Disabled" and lights it again in any other state.
void TintWithState(engine::anim::Animator& animator, engine::ui::Graphic& graphic);

}  // namespace Kestovar::WidgetLooks
