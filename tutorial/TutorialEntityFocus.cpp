/*
 * Frames the target found by id, then either finishes in StartEntity or arms a tap wait that
 * Update resolves. A result marked missing leaves StartEntity early, while one with no object only
 * skips the framing.
 */
#include "tutorial/TutorialEntityFocus.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/TutorialHighlight.h"

namespace H = Kestovar::TutorialHighlight;

void TutorialEntityFocus::StartEntity() {
  TutorialEntity::StartEntity();
  const bool passPanel = id == TutorialIdent::PassPanel;
  // PassPanel replaces the configured padding with 1 and is centred by its computed size, not its
  // declared one.
  if (passPanel) paddingValue = 1;
  if (id == TutorialIdent::None) {
    H::HideMask(maskTrans.get());
    Done();
    return;
  }
  Target found = FindTarget(id, targetIdx, targetSubIdx);
  if (found.missing) return;
  if (engine::GameObject* target = found.object) {
    target->SetActive(true);
    H::Options options;
    options.padding = paddingValue;
    options.centre = passPanel ? H::CentreSize::Computed : H::CentreSize::Declared;
    const H::Hole hole = H::Compute(*target, H::ModeCamera(), options);
    if (hole.framed()) {
      engine::ui::RectTransform* mask = maskTrans.get();
      H::PlaceMask(mask, hole);
      if (engine::ui::RectTransform* msg = msgTrans.get(); msg && mask) H::PlaceMessage(*msg, *mask, hole);
    }
  }
  if (autoDone) {
    Done();
    return;
  }
  waiting_ = true;
  // Started in frame 100, the step first looks for a release in frame 102.
  startFrame_ = engine::Time::frameCount();
}

void TutorialEntityFocus::Update() {
  // The release that may have ended the step before is not this step's tap: two frames pass first.
  if (!waiting_ || engine::Time::frameCount() - startFrame_ < 2) return;
  if (!H::PointerReleased()) return;
  // Cleared before Done so that a later Update cannot end the step twice.
  waiting_ = false;
  Done();
}
