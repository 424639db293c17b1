/*
 * Accumulates frame time after the start and completes on the first release that passes the delay
 * and area checks.
 */
#include "tutorial/TutorialEntityClickAny.h"

#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "tutorial/TutorialHighlight.h"

namespace H = Kestovar::TutorialHighlight;

void TutorialEntityClickAny::StartEntity() {
  TutorialEntity::StartEntity();
  delta = 0;
  started_ = true;
}

void TutorialEntityClickAny::Update() {
  if (!started_ || Complete) return;
  delta += engine::Time::deltaTime();
  // An early release is dropped, not remembered: one at 0.2 s does nothing, and the player must
  // tap again after 0.3 s.
  if (delta < 0.3f || !H::PointerReleased()) return;
  if (engine::ui::RectTransform* area = ClickAble.get()) {
    engine::Vector2 local;
    if (!engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, H::PointerPosition(),
                                                                              nullptr, local))
      return;
    // The rectangle is in local coordinates, so the pointer is converted before this test.
    if (!area->rect().Contains(local)) return;
  }
  Click();
}

void TutorialEntityClickAny::Click() {
  Done();
}
