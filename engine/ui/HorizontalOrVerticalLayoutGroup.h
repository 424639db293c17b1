#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// A row or a column of children with spacing; sizes children only where asked to.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false, childControlHeight = false;
  bool childForceExpandWidth = true, childForceExpandHeight = true;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void CalcAlongAxis(int axis) override;
  void SetAlongAxis(int axis) override;

 private:
  void ChildSizes(RectTransform& child, int axis, bool control, bool forceExpand, float& min,
                  float& preferred, float& flexible) const;
  bool vertical_;
};

}  // namespace engine::ui
