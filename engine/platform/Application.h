#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/Debug.h"

namespace engine {

enum class Platform { Android, IPhone, Desktop };

struct Application {
  // Every log message with its stack trace (always empty) and level, on the main thread.
  static Event<const std::string&, const std::string&, LogType>& logMessageReceived();
  static const std::string& version();
  static Platform platform();
  static bool isMobilePlatform();
  static std::string persistentDataPath();
  // Records the link; in the window it goes to the desktop's opener (http, https and mailto only).
  static void OpenURL(std::string_view url);
  // Ends the run at the end of the current frame.
  static void Quit();
  static int targetFrameRate();
  static void targetFrameRate(int fps);
  static const std::vector<std::string>& openedUrls();
};

namespace detail {
void ConfigureApplication(std::string version, Platform platform, int targetFrameRate, bool windowed);
void ResetApplication();
// The thread that built the engine; log messages from other threads are posted to it.
void SetMainThread();
bool IsMainThread();
}  // namespace detail

}  // namespace engine
