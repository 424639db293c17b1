#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;
class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, BottomToTop };
  float minValue() const { return minValue_; }
  void minValue(float v);
  float maxValue() const { return maxValue_; }
  void maxValue(float v);
  float value() const { return value_; }
  // Stored clamped to [min, max] (rounded half to even with wholeNumbers); the event is raised
  // only when the stored value changed.
  void value(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;   // 0 when min equals max
  void normalizedValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void wholeNumbers(bool v);
  Direction direction = Direction::LeftToRight;
  Event<float> onValueChanged;
  // Weak: a bar or handle destroyed before the slider reads null.
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  float Constrain(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();

  float minValue_ = 0, maxValue_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
};

}  // namespace engine::ui
