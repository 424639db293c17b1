/*
 * Reports the size of a grid of equal cells, then places the children in it. CalcAlongAxis turns
 * the child count and the constraint into columns or rows and stores the totals; SetAlongAxis
 * gives children their cell size in the horizontal step and their positions in the vertical one.
 * With a flexible constraint the vertical steps read the group's own rectangle, so its width must
 * be settled before they run.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// Division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::CalcAlongAxis(int axis) {
  int n = static_cast<int>(LayoutChildren().size());
  int count = std::max(1, constraintCount);
  if (axis == 0) {
    int minColumns = 1, preferredColumns = 1;
    if (constraint == FixedColumnCount) {
      minColumns = preferredColumns = count;
    } else if (constraint == FixedRowCount) {
      minColumns = preferredColumns = CeilDiv(n, count);
    } else {
      // A flexible grid prefers a roughly square shape: 10 children give ceil(3.16) = 4 columns,
      // while the minimum stays at one.
      preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    }
    auto width = [&](int cols) {
      // Each column brings a gap, and the one after the last is taken off again: 3 columns of 100
      // with spacing 10 and no padding take 330 - 10 = 320.
      return static_cast<float>(padding.horizontal()) + (cellSize.x + spacing.x) * cols - spacing.x;
    };
    SetTotals(0, width(minColumns), width(preferredColumns), -1);
    return;
  }
  int rows = 1;
  if (constraint == FixedColumnCount) {
    rows = CeilDiv(n, count);
  } else if (constraint == FixedRowCount) {
    rows = count;
  } else {
    RectTransform* rt = rectTransform();
    float width = rt != nullptr ? rt->rect().width : 0;
    // One extra spacing makes up for the gap the last column lacks, and 0.001 keeps rounding from
    // losing a column that just fits: width 320, cells of 100 and spacing 10 give floor(330.001 /
    // 110) = 3.
    int cellsX = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                         (cellSize.x + spacing.x))));
    rows = CeilDiv(n, cellsX);
  }
  float height = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * rows - spacing.y;
  SetTotals(1, height, height, -1);
}

void GridLayoutGroup::SetAlongAxis(int axis) {
  const std::vector<RectTransform*>& children = LayoutChildren();
  if (axis == 0) {
    // Sizes first; positions need both axes and are set in the vertical step.
    for (RectTransform* child : children) {
      child->anchorMin(Vector2(0, 1));
      child->anchorMax(Vector2(0, 1));
      child->sizeDelta(cellSize);
    }
    return;
  }
  RectTransform* rt = rectTransform();
  if (rt == nullptr || children.empty()) return;
  int n = static_cast<int>(children.size());
  Rect r = rt->rect();
  int cellsX = 1, cellsY = 1;
  if (constraint == FixedColumnCount) {
    cellsX = std::max(1, constraintCount);
    if (n > cellsX) cellsY = CeilDiv(n, cellsX);
  } else if (constraint == FixedRowCount) {
    cellsY = std::max(1, constraintCount);
    if (n > cellsY) cellsX = CeilDiv(n, cellsY);
  } else {
    if (cellSize.x + spacing.x <= 0) cellsX = INT32_MAX;
    else
      cellsX = std::max(1, static_cast<int>(std::floor((r.width - padding.horizontal() + spacing.x + 0.001f) /
                                                       (cellSize.x + spacing.x))));
    if (cellSize.y + spacing.y <= 0) cellsY = INT32_MAX;
    else
      cellsY = std::max(1, static_cast<int>(std::floor((r.height - padding.vertical() + spacing.y + 0.001f) /
                                                       (cellSize.y + spacing.y))));
  }
  int perRow = cellsX;
  // Only occupied columns and rows count towards the block being aligned: 2 children where 5
  // columns fit are centred as 2 columns.
  int actualX = std::clamp(cellsX, 1, n);
  int actualY = std::clamp(cellsY, 1, CeilDiv(n, perRow));
  Vector2 required(actualX * cellSize.x + (actualX - 1) * spacing.x,
                   actualY * cellSize.y + (actualY - 1) * spacing.y);
  Vector2 start(StartOffset(0, required.x), StartOffset(1, required.y));
  for (int i = 0; i < n; ++i) {
    int column = i % perRow, row = i / perRow;
    SetChildAlongAxis(*children[static_cast<size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * column,
                      cellSize.x);
    SetChildAlongAxis(*children[static_cast<size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * row,
                      cellSize.y);
  }
}

}  // namespace engine::ui
