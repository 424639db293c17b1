#include "engine/platform/Debug.h"

#include <cstdio>

namespace engine {

namespace {
std::function<void(LogType, std::string_view)>& Sink() {
  static std::function<void(LogType, std::string_view)> sink;
  return sink;
}
LogType& StderrLevel() {
  static LogType level = LogType::Log;
  return level;
}
const char* LevelName(LogType t) {
  switch (t) {
    case LogType::Log: return "info";
    case LogType::Warning: return "warning";
    case LogType::Error: return "error";
    case LogType::Assert: return "assert";
    case LogType::Exception: return "exception";
  }
  return "info";
}
int Rank(LogType t) {
  switch (t) {
    case LogType::Log: return 0;
    case LogType::Warning: return 1;
    default: return 2;
  }
}
}  // namespace

void Debug::Write(LogType type, std::string_view message) {
  if (auto& sink = Sink()) sink(type, message);
  if (Rank(type) >= Rank(StderrLevel()))
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(type), static_cast<int>(message.size()), message.data());
}
void Debug::Log(std::string_view m) { Write(LogType::Log, m); }
void Debug::LogWarning(std::string_view m) { Write(LogType::Warning, m); }
void Debug::LogError(std::string_view m) { Write(LogType::Error, m); }
void Debug::LogAssertion(std::string_view m) { Write(LogType::Assert, m); }
void Debug::LogException(std::string_view m) { Write(LogType::Exception, m); }

namespace detail {
void SetLogSink(std::function<void(LogType, std::string_view)> sink) { Sink() = std::move(sink); }
void SetStderrLevel(LogType lowest) { StderrLevel() = lowest; }
}  // namespace detail

}  // namespace engine
