#pragma once
#include <string>

// The app's native bridge.
class KestovarNative {
 public:
  // The device's locale code; also written to the log.
  static std::string getLocaleCode();
  // Quits the application.
  static void Exit();
};
