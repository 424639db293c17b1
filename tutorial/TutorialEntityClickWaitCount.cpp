#include "tutorial/TutorialEntityClickWaitCount.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialHighlight.h"
#include "tutorial/TutorialTapSetup.h"

namespace H = Kestovar::TutorialHighlight;

void TutorialEntityClickWaitCount::StartEntity() {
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
  if (ready_) WriteCounter();
}

void TutorialEntityClickWaitCount::Update() {
  if (!ready_ || Complete) return;
  if (H::PointerDown())
    isClicked = true;
  else if (!isClicked)
    return;
  if (!H::PointerReleased()) return;
  if (!H::InArea(H::PointerPosition(), ClickAble, checkUI, gameObject().rectTransform())) return;
  Click();
}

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
