/*
 * Supplies a button's state machine and a tint that follows its states. ButtonController describes
 * the states and the triggers that switch them; TintWithState attaches a StateTint to an animator,
 * which recolours one graphic whenever a state is entered.
 */
#include "village/WidgetLooks.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace Kestovar::WidgetLooks {

namespace {

class StateTint : public engine::anim::StateBehaviour {
 public:
  explicit StateTint(engine::ui::Graphic& graphic) : graphic_(&graphic) {}
  void OnStateEnter(engine::anim::Animator&, const engine::anim::StateInfo& state) override {
    engine::ui::Graphic* graphic = graphic_.get();
    if (!graphic) return;
    // Overwrites red, green and blue and keeps alpha: a graphic at {1, 0, 0, 0.5} becomes {0.55,
    // 0.55, 0.55, 0.5} in Disabled and {1, 1, 1, 0.5} on entering another state.
    const float k = state.IsName("Disabled") ? 0.55f : 1.0f;
    engine::Color c = graphic->color();
    graphic->color({k, k, k, c.a});
  }

 private:
  engine::Ref<engine::ui::Graphic> graphic_;
};

}  // namespace

std::shared_ptr<const engine::anim::AnimatorController> ButtonController() {
  // Built on the first call and shared by later callers, hence const.
  static const auto controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        using Clip = engine::AnimationClip;
        using engine::anim::Condition;
        // The trigger names must match the conditions of the transitions below. Pressed also
        // returns to Normal without a trigger, at exit time 1.0, the end of its 0.15 s clip.
        b.Trigger("Normal").Trigger("Disabled").Trigger("Pressed");
        b.Clip(std::make_shared<Clip>(Clip{"Button_Normal", 1.0f, true, {}}))
            .Clip(std::make_shared<Clip>(Clip{"Button_Disabled", 1.0f, true, {}}))
            .Clip(std::make_shared<Clip>(Clip{"Button_Pressed", 0.15f, false, {}}))
            .State("Normal", "Button_Normal")
            .State("Disabled", "Button_Disabled")
            .State("Pressed", "Button_Pressed")
            .Default("Normal")
            .Transition("", "Normal", std::nullopt, {Condition{"Normal"}})
            .Transition("", "Disabled", std::nullopt, {Condition{"Disabled"}})
            .Transition("", "Pressed", std::nullopt, {Condition{"Pressed"}})
            .Transition("Pressed", "Normal", 1.0f);
      });
  return controller;
}

void TintWithState(engine::anim::Animator& animator, engine::ui::Graphic& graphic) {
  animator.AddBehaviour(std::make_shared<StateTint>(graphic));
}

}  // namespace Kestovar::WidgetLooks
