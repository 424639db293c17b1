/*
 * Resizes a rectangle, one axis at a time, to the minimum or preferred size LayoutUtility reports
 * for it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ContentSizeFitter::Apply(int axis) {
  Fit mode = axis == 0 ? horizontalFit : verticalFit;
  RectTransform* rt = gameObject().rectTransform();
  // An unconstrained axis keeps its size, so a fitter can drive just one of the two.
  if (mode == Unconstrained || rt == nullptr) return;
  float size =
      mode == MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                size);
}

}  // namespace engine::ui
