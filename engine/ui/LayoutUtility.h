#pragma once

namespace engine::ui {

class RectTransform;

// The sizes layout reads from an object: a layout element's values where set, else its
// layout group's totals, its text's or image's preferred size, else 0.
struct LayoutUtility {
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);   // never below the min
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine::ui
