/*
 * Keeps a number inside a range and mirrors it in the anchors of a fill bar and a handle. Each
 * setter ends in Set, which constrains, stores and redraws before it raises the event, so
 * listeners find the value and anchors already updated. Changing a limit or the rounding applies
 * the stored value again and can therefore raise the event too.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

float Slider::Constrain(float v) const {
  // Ordering the limits first lets a reversed range, such as min 10 and max 0, still clamp to
  // 0..10.
  float lo = std::fmin(minValue_, maxValue_), hi = std::fmax(minValue_, maxValue_);
  if (std::isnan(v)) v = lo;
  v = std::fmin(hi, std::fmax(lo, v));
  if (wholeNumbers_) v = static_cast<float>(std::nearbyint(v));
  return v;
}

void Slider::Set(float v, bool notify) {
  float constrained = Constrain(v);
  if (constrained == value_) {
    // Redrawn even when the value is unchanged, because a limit may have moved: 5 stays 5 when the
    // maximum goes from 10 to 20, but the fill shrinks from 0.5 to 0.25.
    UpdateVisuals();
    return;
  }
  value_ = constrained;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::value(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::minValue(float v) {
  minValue_ = v;
  Set(value_, true);
}

void Slider::maxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
}

void Slider::wholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  if (minValue_ == maxValue_) return 0;
  float t = (value_ - minValue_) / (maxValue_ - minValue_);
  return std::fmin(1.0f, std::fmax(0.0f, t));
}

void Slider::normalizedValue(float v) { value(minValue_ + (maxValue_ - minValue_) * v); }

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  int axis = direction == Direction::LeftToRight ? 0 : 1;
  if (fillRect != nullptr) {
    Vector2 min = fillRect->anchorMin(), max = fillRect->anchorMax();
    if (axis == 0) { min.x = 0; max.x = t; } else { min.y = 0; max.y = t; }
    fillRect->anchorMin(min);
    fillRect->anchorMax(max);
  }
  if (handleRect != nullptr) {
    Vector2 min = handleRect->anchorMin(), max = handleRect->anchorMax();
    if (axis == 0) { min.x = t; max.x = t; } else { min.y = t; max.y = t; }
    handleRect->anchorMin(min);
    handleRect->anchorMax(max);
  }
}

void Slider::Awake() { UpdateVisuals(); }
void Slider::OnEnable() { UpdateVisuals(); }

}  // namespace engine::ui
