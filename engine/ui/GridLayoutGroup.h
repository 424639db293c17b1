#pragma once
#include "engine/system/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Cells of one size, filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Flexible;
  int constraintCount = 2;

 protected:
  void CalcAlongAxis(int axis) override;
  void SetAlongAxis(int axis) override;
};

}  // namespace engine::ui
