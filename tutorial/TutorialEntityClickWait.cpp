/*
 * The shared tap setup prepares the frame and reports whether the step can take input; Update then
 * waits for one valid tap.
 */
#include "tutorial/TutorialEntityClickWait.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/TutorialHighlight.h"
#include "tutorial/TutorialTapSetup.h"

namespace H = Kestovar::TutorialHighlight;

void TutorialEntityClickWait::StartEntity() {
  TutorialEntity::StartEntity();
  Kestovar::TutorialTapSetup setup = Kestovar::TutorialTapSetup::For(*this);
  ready_ = setup.Run(*this);
}

void TutorialEntityClickWait::Update() {
  if (!ready_ || Complete) return;
  if (H::TapReleasedIn(isClicked, ClickAble, checkUI, gameObject().rectTransform())) Click();
}

void TutorialEntityClickWait::Click() {
  H::HideMask(maskTrans.get());
  // Complete is set before the tap is passed on, so Update cannot accept a second one.
  Done();
  H::PassTap(target.get(), H::PressedPass::PointerUp);
}
