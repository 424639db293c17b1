/*
 * Holds the key and pointer state behind the Input queries. Events are only queued as they arrive;
 * ApplyInputEvents then clears the previous frame's down and up flags, replays the queue in order
 * and records the pointer transitions for the event system. Between two runs the key and pointer
 * answers stay the same, unless ResetInput is called.
 */
#include "engine/input/Input.h"

#include <array>

#include "engine/time/Time.h"

namespace engine {

namespace {
struct KeyState {
  bool held = false, down = false, up = false;
};
struct State {
  std::array<KeyState, static_cast<std::size_t>(KeyCode::Count)> keys{};
  bool held = false, down = false, up = false;
  Vector2 position, previous;
  bool mousePresent = false;
  bool multiTouch = true;
  std::string text;
  std::vector<detail::InputEvent> queue;
  std::vector<detail::PointerTransition> transitions;
};
State& S() {
  static State s;
  return s;
}
// Null for a code at or beyond Count, which the queries then report as not pressed.
const KeyState* Key(KeyCode k) {
  auto i = static_cast<std::size_t>(k);
  return i < S().keys.size() ? &S().keys[i] : nullptr;
}
}  // namespace

bool Input::GetKey(KeyCode k) { return Key(k) && Key(k)->held; }
bool Input::GetKeyDown(KeyCode k) { return Key(k) && Key(k)->down; }
bool Input::GetKeyUp(KeyCode k) { return Key(k) && Key(k)->up; }
bool Input::GetMouseButton(int b) { return b == 0 && S().held; }
bool Input::GetMouseButtonDown(int b) { return b == 0 && S().down; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && S().up; }
Vector3 Input::mousePosition() { return Vector3(S().position); }
bool Input::mousePresent() { return S().mousePresent; }
// Still 1 in the release frame, when held is already false, so the Ended phase can be read.
int Input::touchCount() { return S().held || S().up ? 1 : 0; }
Touch Input::GetTouch(int index) {
  Touch t;
  if (index != 0 || touchCount() == 0) return t;
  const State& s = S();
  t.fingerId = 0;
  t.position = s.position;
  t.deltaPosition = s.down ? Vector2() : s.position - s.previous;
  t.deltaTime = Time::unscaledDeltaTime();
  // Up is tested first: a tap that begins and ends within one frame reports Ended, not Began.
  if (s.up)
    t.phase = TouchPhase::Ended;
  else if (s.down)
    t.phase = TouchPhase::Began;
  else
    t.phase = t.deltaPosition.x != 0 || t.deltaPosition.y != 0 ? TouchPhase::Moved : TouchPhase::Stationary;
  return t;
}
bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::multiTouchEnabled(bool v) { S().multiTouch = v; }
std::string Input::inputString() { return S().text; }

namespace detail {
void QueueInputEvent(InputEvent e) { S().queue.push_back(std::move(e)); }

void ApplyInputEvents() {
  State& s = S();
  for (auto& k : s.keys) k.down = k.up = false;
  s.down = s.up = false;
  // Saved before the replay so that the delta spans the whole frame: from x 10 through 14 to 20 it
  // is 10.
  s.previous = s.position;
  s.text.clear();
  s.transitions.clear();
  auto queue = std::move(s.queue);
  s.queue.clear();
  for (auto& e : queue) {
    switch (e.type) {
      case InputEvent::KeyDown:
        // A repeated down for a held key is ignored, so holding it sets down only once. Down and
        // up in one frame leave both flags set and held false.
        if (auto* k = const_cast<KeyState*>(Key(e.key)); k && !k->held) {
          k->held = true;
          k->down = true;
        }
        break;
      case InputEvent::KeyUp:
        if (auto* k = const_cast<KeyState*>(Key(e.key)); k && k->held) {
          k->held = false;
          k->up = true;
        }
        break;
      case InputEvent::PointerDown:
        s.position = e.position;
        if (!s.held) {
          s.held = true;
          s.down = true;
          s.previous = e.position;
          s.transitions.push_back({e.type, e.position});
        }
        break;
      case InputEvent::PointerMove:
        s.position = e.position;
        // Recorded even when nothing is held; the event system ignores moves outside a press.
        s.transitions.push_back({e.type, e.position});
        break;
      case InputEvent::PointerUp:
        s.position = e.position;
        if (s.held) {
          s.held = false;
          s.up = true;
          s.transitions.push_back({e.type, e.position});
        }
        break;
      case InputEvent::Text: s.text += e.text; break;
    }
  }
}

const std::vector<PointerTransition>& PointerTransitionsThisFrame() { return S().transitions; }
void SetMousePresent(bool present) { S().mousePresent = present; }
void ResetInput() { S() = State{}; }
}  // namespace detail

}  // namespace engine
