#pragma once
#include <string_view>

// The game's log calls. An error here counts against the save backup (ExceptionManager), so keep
// LogError for faults a player's run must not hide.
class KvLog {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
};
