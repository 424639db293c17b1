/*
 * Builds one animator controller on first use and hands the same constant object to each popup
 * that attaches. The show and hide states come from UIScreenAnimator, and the added layer only
 * reads "Win", so the popup steers the look through that bool alone.
 */
#include "battle_screens/BattleResultAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "ui/UIScreenAnimator.h"

namespace Kestovar {

std::shared_ptr<const engine::anim::AnimatorController> BattleResultAnimator::Controller() {
  static const std::shared_ptr<const engine::anim::AnimatorController> controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        using engine::anim::Condition;
        using engine::anim::ConditionMode;
        UIScreenAnimator::AddShowHide(b);
        b.Bool("Win");
        // The wait lasts as long as the opening, so the look starts as the popup stands open.
        auto wait = std::make_shared<engine::AnimationClip>();
        wait->name = "UI_Result_Wait";
        wait->length = UIScreenAnimator::kInitLength;
        auto victory = std::make_shared<engine::AnimationClip>();
        // The look clips get only a name and a length here; the length sets how long the state's
        // clip runs.
        victory->name = "UI_Result_Victory";
        victory->length = kLookLength;
        auto defeat = std::make_shared<engine::AnimationClip>();
        defeat->name = "UI_Result_Defeat";
        defeat->length = kLookLength;
        b.Clip(wait).Clip(victory).Clip(defeat);
        b.Layer(kLayer);
        b.State(kWaitState, "UI_Result_Wait").State(kVictoryState, "UI_Result_Victory");
        b.State(kDefeatState, "UI_Result_Defeat");
        b.Default(kWaitState);
        const Condition won{"Win", ConditionMode::If, 0};
        const Condition lost{"Win", ConditionMode::IfNot, 0};
        // The 1.0 is the exit time, one full run of the wait clip, so "Win" must be set before the
        // opening ends for the right look to come first.
        b.Transition(kWaitState, kVictoryState, 1.0f, {won});
        b.Transition(kWaitState, kDefeatState, 1.0f, {lost});
        // Without an exit time the switch does not wait for the current look to finish.
        b.Transition(kVictoryState, kDefeatState, std::nullopt, {lost});
        b.Transition(kDefeatState, kVictoryState, std::nullopt, {won});
      });
  return controller;
}

engine::anim::Animator& BattleResultAnimator::Attach(engine::GameObject& root, UIBase& screen) {
  return UIScreenAnimator::Attach(root, screen, Controller());
}

}  // namespace Kestovar
