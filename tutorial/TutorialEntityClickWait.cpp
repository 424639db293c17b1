#include "tutorial/TutorialEntityClickWait.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/TutorialHighlight.h"
#include "tutorial/TutorialTapSetup.h"

namespace H = Kestovar::TutorialHighlight;

void TutorialEntityClickWait::StartEntity() {
  TutorialEntity::StartEntity();
  Kestovar::TutorialTapSetup setup;
  setup.mask = mask;
  setup.maskTrans = maskTrans.get();
  setup.id = id;
  setup.clickobj = clickobj.get();
  setup.targetIdx = targetIdx;
  setup.targetSubIdx = targetSubIdx;
  setup.ClickAble = &ClickAble;
  setup.target = &target;
  setup.paddingValue = paddingValue;
  ready_ = setup.Run(*this);
}

void TutorialEntityClickWait::Update() {
  if (!ready_ || Complete) return;
  if (H::PointerDown())
    isClicked = true;
  else if (!isClicked)
    return;
  if (!H::PointerReleased()) return;
  if (!H::InArea(H::PointerPosition(), ClickAble, checkUI, gameObject().rectTransform())) return;
  Click();
}

void TutorialEntityClickWait::Click() {
  H::HideMask(maskTrans.get());
  Done();
  H::PassTap(target.get(), H::PressedPass::PointerUp);
}
