/*
 * Holds what the layout groups share: gathering the children to place, aligning a block inside the
 * padding, placing one child along one axis, and storing the totals. Derived groups call SetTotals
 * in their input step and SetChildAlongAxis in their layout step.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* LayoutGroup::rectTransform() const { return gameObject().rectTransform(); }

const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*>& out = children_;
  out.clear();
  for (Transform* child : transform().children()) {
    GameObject& go = child->gameObject();
    if (!go.activeInHierarchy() || go.markedForDestroy()) continue;
    RectTransform* rt = go.rectTransform();
    if (rt == nullptr || LayoutUtility::IgnoresLayout(*rt)) continue;
    out.push_back(rt);
  }
  if (reverseArrangement) std::reverse(out.begin(), out.end());
  return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  // Relies on the order of TextAnchor, three per row from the top: MiddleRight is 5, so 5 % 3 = 2
  // gives 1 across and 5 / 3 = 1 gives 0.5 down.
  int a = static_cast<int>(childAlignment);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  RectTransform* rt = rectTransform();
  float available = rt != nullptr ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0;
  float required =
      requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  // Width 300, padding 10 on both sides and content 180 leave 100, so centred content starts at 10
  // + 50 = 60. A negative surplus makes centred content overflow equally on both sides.
  float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  Vector2 size = child.rect().size();
  SetChildAlongAxis(child, axis, pos, axis == 0 ? size.x : size.y);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  // Children are placed from the group's upper-left corner.
  child.anchorMin(Vector2(0, 1));
  child.anchorMax(Vector2(0, 1));
  child.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
  Vector2 p = child.anchoredPosition();
  Vector2 pivot = child.pivot();
  // Converts an edge to the pivot's position, with y pointing up: pos 10, size 40 and pivot 0.5
  // give x = 30 or y = -30.
  if (axis == 0) p.x = pos + size * pivot.x;
  else p.y = -pos - size * (1 - pivot.y);
  child.anchoredPosition(p);
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
  const float was[3] = {totalMin_[axis], totalPreferred_[axis], totalFlexible_[axis]};
  totalMin_[axis] = min;
  totalPreferred_[axis] = std::max(min, preferred);
  totalFlexible_[axis] = flexible;
  const float now[3] = {totalMin_[axis], totalPreferred_[axis], totalFlexible_[axis]};
  // Signals real changes only; otherwise every pass would count as a reason for another.
  if (detail::Differs(was, now)) detail::LayoutInputChanged();
}

}  // namespace engine::ui
