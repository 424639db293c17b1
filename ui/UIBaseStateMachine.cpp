/*
 * Looks up the UIBase on the animator's object at each state change and calls the hook that
 * belongs to the state's name; other names pass without effect.
 */
#include "ui/UIBaseStateMachine.h"

#include "engine/anim/Animator.h"
#include "ui/UIBase.h"

namespace Kestovar {

void UIBaseStateMachine::OnStateEnter(engine::anim::Animator& animator, const engine::StateInfo& state) {
  UIBase* ui = animator.GetComponent<UIBase>();
  if (!ui) return;
  if (state.IsName("Idle"))
    ui->OnShowAfter();
  else if (state.IsName("Hide")) {
    ui->HideStarted();
    ui->OnHideBefore();
  }
}

void UIBaseStateMachine::OnStateExit(engine::anim::Animator& animator, const engine::StateInfo& state) {
  UIBase* ui = animator.GetComponent<UIBase>();
  if (!ui) return;
  if (state.IsName("Init")) {
    ui->OnShowBefore();
  } else if (state.IsName("Hide")) {
    // When ConsumeCanceledHide returns true, leaving this state must not count as the end of a
    // hide.
    if (!ui->ConsumeCanceledHide()) ui->OnHideAfter();
  }
}

}  // namespace Kestovar
