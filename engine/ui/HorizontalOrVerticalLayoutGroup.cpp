/*
 * Lays children out in a row or a column with the same code for both. On the main axis children
 * follow one another and share the space; on the cross axis each is sized alone. CalcAlongAxis
 * adds up the children's sizes, or takes the largest, and stores the totals; SetAlongAxis reads
 * them back to divide the space the group really has, so an axis needs its totals before its
 * placement. Both steps take child sizes from ChildSizes, which keeps them consistent.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, bool control,
                                                 bool forceExpand, float& min, float& preferred,
                                                 float& flexible) const {
  if (control) {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  } else {
    // A child the group does not size counts with its current rectangle; min equals preferred, so
    // it cannot shrink.
    Vector2 size = child.rect().size();
    min = preferred = axis == 0 ? size.x : size.y;
    flexible = 0;
  }
  // Raises the share to at least one, also for a child that is not controlled: its cell then grows
  // while the child keeps its size.
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
  float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  // True on the axis the children do not follow: axis 0 for a column, axis 1 for a row.
  bool cross = vertical_ != (axis == 1);
  float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
  const std::vector<RectTransform*>& children = LayoutChildren();
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, control, expand, min, preferred, flexible);
    if (cross) {
      totalMin = std::max(min + pad, totalMin);
      totalPreferred = std::max(preferred + pad, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop added a gap after each child, one too many. Without children the totals stay at the
  // bare padding.
  if (!cross && !children.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  SetTotals(axis, totalMin, totalPreferred, totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetAlongAxis(int axis) {
  RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  float size = axis == 0 ? rt->rect().width : rt->rect().height;
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignment = AlignmentOnAxis(axis);
  bool cross = vertical_ != (axis == 1);
  float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const std::vector<RectTransform*>& children = LayoutChildren();
  if (cross) {
    float inner = size - pad;
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      ChildSizes(*child, axis, control, expand, min, preferred, flexible);
      // A flexible child may grow past its preferred size: with inner 200, min 50 and preferred
      // 120 it gets 200, an inflexible one 120.
      float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
      float start = StartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        Vector2 childSize = child->rect().size();
        float offsetInCell = (required - (axis == 0 ? childSize.x : childSize.y)) * alignment;
        SetChildAlongAxis(*child, axis, start + offsetInCell);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float totalMin = totalMinSize(axis), totalPreferred = totalPreferredSize(axis),
        totalFlexible = totalFlexibleSize(axis);
  float flexMultiplier = 0;
  float surplus = size - totalPreferred;
  if (surplus > 0) {
    // With nobody to take the surplus the whole block is aligned; otherwise it is split by
    // flexibility: 60 left over 3 shares is 20 each, so a child with flexible 2 gains 40.
    if (totalFlexible == 0) pos = StartOffset(axis, totalPreferred - pad);
    else flexMultiplier = surplus / totalFlexible;
  }
  // Short of the preferred total, all children sit at the same fraction between min and preferred.
  // Size 150 with totals 100 and 200 gives 0.5, so a child of 20 to 60 gets 40. Equal totals would
  // divide by zero, hence the test.
  float minMaxLerp = 0;
  if (totalMin != totalPreferred)
    minMaxLerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, control, expand, min, preferred, flexible);
    float childSize = min + (preferred - min) * minMaxLerp + flexible * flexMultiplier;
    if (control) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      Vector2 own = child->rect().size();
      float offsetInCell = (childSize - (axis == 0 ? own.x : own.y)) * alignment;
      SetChildAlongAxis(*child, axis, pos + offsetInCell);
    }
    // Advances by the cell, not by the child's own size, so uncontrolled children stay evenly
    // spread.
    pos += childSize + spacing;
  }
}

}  // namespace engine::ui
