#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/system/RectOffset.h"
#include "engine/ui/GraphicTypes.h"

namespace engine::ui {

class RectTransform;

// Places its active direct children that do not ignore layout. The canvas update calls the
// four steps in the order horizontal input, vertical input, horizontal layout, vertical
// layout (inputs children first, layouts parents first); code may call them one by one.
class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool reverseArrangement = false;

  virtual void CalculateLayoutInputHorizontal() { CalcAlongAxis(0); }
  virtual void CalculateLayoutInputVertical() { CalcAlongAxis(1); }
  virtual void SetLayoutHorizontal() { SetAlongAxis(0); }
  virtual void SetLayoutVertical() { SetAlongAxis(1); }

  // The sizes the last input step computed (axis 0 horizontal, 1 vertical).
  float totalMinSize(int axis) const { return totalMin_[axis]; }
  float totalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float totalFlexibleSize(int axis) const { return totalFlexible_[axis]; }

 protected:
  virtual void CalcAlongAxis(int axis) = 0;
  virtual void SetAlongAxis(int axis) = 0;

  RectTransform* rectTransform() const;
  // Sibling order, reversed on request. Kept by the group (valid until its next call), so a
  // layout pass does not allocate.
  const std::vector<RectTransform*>& LayoutChildren() const;
  float AlignmentOnAxis(int axis) const;                 // 0, 0.5 or 1
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // Puts a child's edge at `pos` from this rect's top-left corner along the axis.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  void SetTotals(int axis, float min, float preferred, float flexible);

 private:
  mutable std::vector<RectTransform*> children_;
  float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

}  // namespace engine::ui
