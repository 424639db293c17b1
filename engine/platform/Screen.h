#pragma once

namespace engine {

struct Screen {
  // The window's pixel size, or the configured headless size.
  static int width();
  static int height();
  static int sleepTimeout();
  static void sleepTimeout(int value);  // stored only
  static constexpr int NeverSleep = -1;
};

namespace detail {
void ConfigureScreen(int width, int height);
void ResetScreen();
}  // namespace detail

}  // namespace engine
