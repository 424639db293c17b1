#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error, Assert, Exception };

// The log. Every message reaches the listeners of Application::logMessageReceived, then standard error.
struct Debug {
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogAssertion(std::string_view message);
  static void LogException(std::string_view message);
  static void Write(LogType type, std::string_view message);
};

namespace detail {
// Where messages go besides standard error (the engine installs its dispatcher here).
void SetLogSink(std::function<void(LogType, std::string_view)> sink);
// Lowest level echoed to standard error.
void SetStderrLevel(LogType lowest);

struct CapturedLog {
  LogType type;
  std::string message;
};
// While one lives, what its thread logs is appended to `into` instead of being reported: work done
// off the main thread keeps its messages so that the main thread reports them later, in order
// (Debug::Write each one). Captures nest; the innermost holds.
class ScopedLogCapture {
 public:
  explicit ScopedLogCapture(std::vector<CapturedLog>& into);
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

 private:
  std::vector<CapturedLog>* previous_;
};
}  // namespace detail

}  // namespace engine
