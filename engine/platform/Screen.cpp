/*
 * Holds the screen size and sleep time-out in one shared state that the accessors read directly.
 */
#include "engine/platform/Screen.h"

namespace engine {

namespace {
struct ScreenState {
  int width = 1080, height = 1920, sleepTimeout = -2;
};
ScreenState& State() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
int Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::sleepTimeout(int value) { State().sleepTimeout = value; }

namespace detail {
// Each side falls back on its own: 800 by 0 becomes 800 by 1920. The sleep time-out is left alone.
void ConfigureScreen(int width, int height) {
  State().width = width > 0 ? width : 1080;
  State().height = height > 0 ? height : 1920;
}
void ResetScreen() { State() = ScreenState{}; }
}  // namespace detail

}  // namespace engine
