/*
 * Keeps a clamped, fractional cell position and reports changes through onValueChanged. Scrolls
 * and jumps both end in Set, and each kills the running scroll first, so an old tween cannot
 * overwrite the new position.
 */
#include "engine/ui/CellScroller.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine::ui {

float CellScroller::ClampPosition(float p) const {
  const float last = totalCount > 0 ? static_cast<float>(totalCount - 1) : 0.0f;
  return std::clamp(p, 0.0f, last);
}

void CellScroller::Set(float p) {
  // Clamped on each step too, since eases may overshoot and totalCount may change during a scroll.
  position_ = ClampPosition(p);
  onValueChanged.Invoke(position_);
}

void CellScroller::ScrollTo(int index, float duration, tween::Ease ease) {
  scroll_.Kill();
  const float end = ClampPosition(static_cast<float>(index));
  // Without a duration the move happens, and is reported, before returning.
  if (duration <= 0) {
    Set(end);
    return;
  }
  Ref<CellScroller> self(this);
  scroll_ = tween::To<float>(
                [self] { return self ? self->position_ : 0.0f; },
                [self](float v) {
                  if (CellScroller* s = self.get()) s->Set(v);
                },
                end, duration)
                .SetEase(ease)
                .SetUnscaled()
                .SetTarget(Ref<Object>(this));
}

void CellScroller::JumpTo(int index) {
  scroll_.Kill();
  Set(static_cast<float>(index));
}

void CellScroller::OnDestroy() { scroll_.Kill(); }

}  // namespace engine::ui
