/*
 * The shared tap setup decides whether input is accepted; each valid tap then goes to the target
 * and raises the count until the step completes.
 */
#include "tutorial/TutorialEntityClickWaitCount.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialHighlight.h"
#include "tutorial/TutorialTapSetup.h"

namespace H = Kestovar::TutorialHighlight;

void TutorialEntityClickWaitCount::StartEntity() {
  TutorialEntity::StartEntity();
  Kestovar::TutorialTapSetup setup = Kestovar::TutorialTapSetup::For(*this);
  ready_ = setup.Run(*this);
  if (ready_) WriteCounter();
}

void TutorialEntityClickWaitCount::Update() {
  if (!ready_ || Complete) return;
  if (H::TapReleasedIn(isClicked, ClickAble, checkUI, gameObject().rectTransform())) Click();
}

// With targetCount 3, taps one and two leave the step running and the third completes it, but all
// three reach the target. A targetCount of 0 still needs one tap.
void TutorialEntityClickWaitCount::Click() {
  H::PassTap(target.get(), H::PressedPass::Click);
  ++clickCount;
  if (clickCount >= targetCount) {
    H::HideMask(maskTrans.get());
    Done();
  }
  WriteCounter();
}

void TutorialEntityClickWaitCount::WriteCounter() {
  if (engine::ui::Text* text = targetText.get()) text->text(H::CounterText(clickCount, targetCount));
}
