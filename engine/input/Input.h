#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/system/Vector2.h"
#include "engine/system/Vector3.h"

namespace engine {

// Key and pointer state, changed only in the input phase of the frame. The primary pointer is
// mouse button 0 and touch 0 at the same time; positions are pixels from the lower-left corner.
struct Input {
  static bool GetKey(KeyCode key);      // held: from the down frame to the frame before the up frame
  static bool GetKeyDown(KeyCode key);  // pressed this frame
  static bool GetKeyUp(KeyCode key);    // released this frame
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static bool mousePresent();
  static int touchCount();
  static Touch GetTouch(int index);
  static bool multiTouchEnabled();
  static void multiTouchEnabled(bool value);  // stored only: there is one touch
  static std::string inputString();           // text typed this frame
};

namespace detail {
struct InputEvent {
  enum Type { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Text };
  Type type = KeyDown;
  KeyCode key = KeyCode::None;
  Vector2 position;
  std::string text;
};
// A pointer change applied this frame, for the UI event system.
struct PointerTransition {
  InputEvent::Type type;
  Vector2 position;
};
// Queued events are applied in the next input phase.
void QueueInputEvent(InputEvent e);
void ApplyInputEvents();
const std::vector<PointerTransition>& PointerTransitionsThisFrame();
void SetMousePresent(bool present);
void ResetInput();
}  // namespace detail

}  // namespace engine
