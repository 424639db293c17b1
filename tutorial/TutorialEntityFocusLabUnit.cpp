/*
 * Places the mask around the LabNewUnit target and the note relative to the mask, then counts time
 * in Update until a release may end the step. A missing target, mask or note skips only its own
 * part; the tap wait runs regardless.
 */
#include "tutorial/TutorialEntityFocusLabUnit.h"

#include "core/GameRoot.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/TutorialHighlight.h"
#include "tutorial/TutorialRegister.h"
#include "tutorial/TutorialSystem.h"
#include "village/PopupLab.h"

namespace H = Kestovar::TutorialHighlight;

void TutorialEntityFocusLabUnit::StartEntity() {
  TutorialEntity::StartEntity();
  start = true;
  deltaTime = 0;
  GameRoot* root = GameRoot::Instance();
  TutorialRegister* reg = root ? root->TutorialSystem().GetRegister(TutorialIdent::LabNewUnit) : nullptr;
  engine::GameObject* target = reg ? reg->Target.get() : nullptr;
  engine::ui::RectTransform* mask = maskTrans.get();
  if (target) {
    target->SetActive(true);
    H::Options options;
    options.padding = paddingValue;
    options.centre = H::CentreSize::Declared;
    const H::Hole hole = H::Compute(*target, H::ModeCamera(), options);
    if (hole.framed()) H::PlaceMask(mask, hole);
  }
  if (engine::ui::RectTransform* note = notiText.get()) {
    // Read after the mask is placed, so the note follows it: a mask at (100, 50) puts the note at
    // (130, 220), and no mask puts it at (30, 170).
    const engine::Vector3 at = mask ? mask->localPosition() : engine::Vector3{};
    note->localPosition({at.x + 30, at.y + 170, 0});
  }
}

void TutorialEntityFocusLabUnit::Update() {
  if (!start) return;
  // The small tolerance absorbs rounding in the summed frame times. Before waitTime is reached the
  // release is not even polled.
  if (deltaTime + 1e-6f >= waitTime && H::PointerReleased()) {
    if (PopupLab* lab = H::OpenLab()) lab->Hide();
    Done();
    if (engine::ui::RectTransform* note = notiText.get()) note->gameObject().SetActive(false);
    start = false;
    return;
  }
  deltaTime += engine::Time::deltaTime();
}
