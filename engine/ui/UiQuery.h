#pragma once
#include <string>
#include <string_view>

#include "engine/system/Vector2.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// What tests and tools ask of the UI about one object.
struct UiQuery {
  // The visible text of the object's Text or of its first text descendant ("" when none).
  static std::string TextOf(const GameObject& go);
  static std::string RawTextOf(const GameObject& go);   // markup included
  // Active, not being destroyed, under an enabled canvas, and no canvas group above at alpha 0.
  static bool IsShown(const GameObject& go);
  // Where a finger would tap it: the rect's centre through its canvas (a world object's
  // position through the main camera).
  static Vector2 ScreenPointOf(const GameObject& go);
  // Why a tap on it would do nothing although it is hit; "" when nothing stops it.
  static std::string TapRefusal(const GameObject& go);
  // Focuses the object's input field, sets its text and ends editing; false without a field.
  static bool TypeText(GameObject& go, std::string_view text);
};

}  // namespace engine::ui
