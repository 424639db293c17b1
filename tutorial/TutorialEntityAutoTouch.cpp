/*
 * Builds a highlight around target2, then forwards releases inside its area to target1.
 * StartEntity resolves the receiver, measures the frame and raises ready_ last; Update ignores
 * input until then, so a setup that stops early forwards nothing. Forwarding a tap does not
 * complete the step, so taps can repeat.
 */
#include "tutorial/TutorialEntityAutoTouch.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/TutorialHighlight.h"
#include "village/InGameBarracksBase.h"

namespace H = Kestovar::TutorialHighlight;

void TutorialEntityAutoTouch::StartEntity() {
  TutorialEntity::StartEntity();
  const bool maskOn = H::MaskSwitch(mask);
  H::HideMask(maskTrans.get());
  if (id != TutorialIdent::None) {
    // A lookup replaces any target1 already set, even with null when a dynamic target is not on
    // screen.
    Target found = FindTarget(id, targetIdx, targetSubIdx);
    if (found.missing) return;
    target1 = found.object;
  }
  engine::GameObject* framed = target2.get();
  if (!facility || !framed) {
    H::HideMask(maskTrans.get());
    Done();
    return;
  }
  framed->SetActive(true);
  engine::Camera* camera = H::ModeCamera();
  H::Options options;
  options.padding = paddingValue;
  options.centre = H::CentreSize::Computed;
  options.absoluteScaleX = true;
  engine::ui::RectTransform* pointer = clickobj.get();
  if (!pointer) {
    StopForMissing("no pointer object");
    return;
  }
  H::Hole hole;
  // A UI target is measured through its rectangle; if the result has no screen area, ClickAble
  // keeps the value it had.
  if (framed->rectTransform()) {
    hole = H::Compute(*framed, camera, options);
    if (hole.missingCamera) {
      StopForMissing("no camera for the world-space target '" + framed->name() + "'");
      return;
    }
    if (hole.hasScreenArea) ClickAble = hole.screenArea;
    H::SpanHole(*pointer, hole);
  } else {
    if (!camera) {
      StopForMissing("no camera for the world target '" + framed->name() + "'");
      return;
    }
    hole = H::ComputeWorld(*framed, camera, options, true);
    if (hole.kind == H::Kind::None) {
      StopForMissing("neither a box collider nor a sprite on '" + framed->name() + "'");
      return;
    }
    H::SpanHole(*pointer, hole);
    // Must follow SpanHole: the tap area is read from the pointer's rectangle, which has to cover
    // the hole by then.
    ClickAble = H::ScreenRect(*pointer);
  }
  if (maskOn) H::PlaceMask(maskTrans.get(), hole);
  ready_ = true;
}

void TutorialEntityAutoTouch::Update() {
  // Any release counts, also of a press begun before the step.
  if (!ready_ || !H::PointerReleased()) return;
  if (!H::InArea(H::PointerPosition(), ClickAble, checkUI, gameObject().rectTransform())) return;
  Click();
}

void TutorialEntityAutoTouch::Click() {
  H::PassTap(target1.get(), H::PressedPass::PointerUp);
}
