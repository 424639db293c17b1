#pragma once
#include "engine/system/Vector2.h"

namespace engine {

namespace ui {
class ScrollView;
}

// The mouse wheel of the desktop window: scrolls the scroll view under the pointer, as a finger
// flick would on the phone, within the content's bounds.
class WheelScroll {
 public:
  // One wheel notch moves the content by this many of the view's units, times its sensitivity.
  static constexpr float unitsPerNotch = 80;
  // `notches`: x to the right, y away from the user (scroll up). Returns the view it moved, or
  // null when there is none under the point or nothing to scroll.
  static ui::ScrollView* Apply(Vector2 screen, Vector2 notches);
};

}  // namespace engine
