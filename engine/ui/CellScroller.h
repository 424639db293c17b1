#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::ui {

// A carousel position counted in cells (0 = the first), for lists that draw their own cells from
// it. Positions are clamped to [0, totalCount - 1]; scrolling runs on the unscaled clock.
class CellScroller : public Component {
 public:
  int totalCount = 0;
  float position() const { return position_; }
  // Raised on every step of a scroll and once for a jump.
  Event<float> onValueChanged;

  void ScrollTo(int index, float duration, tween::Ease ease = tween::Ease::OutCubic);
  void JumpTo(int index);
  bool scrolling() const { return scroll_.IsActive(); }

 protected:
  void OnDestroy() override;

 private:
  float ClampPosition(float p) const;
  void Set(float p);

  float position_ = 0;
  tween::Tween scroll_;
};

}  // namespace engine::ui
