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

// While one lives, what its thread logs is kept in it instead of being written: work done on a worker
// for the main thread, whose messages the main thread writes with Replay when it takes the work over,
// at the moment the work would have logged had it run there. Captures nest; the innermost keeps.
class LogCapture {
 public:
  struct Message {
    LogType type;
    std::string text;
  };
  LogCapture();
  // Keeps into a list of the caller's instead (appended to, in order, as the messages come).
  explicit LogCapture(std::vector<Message>& into);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  // The messages kept so far, in their order; the capture goes on empty.
  std::vector<Message> Take();
  void Keep(LogType type, std::string_view text);

 private:
  std::vector<Message> messages_;
  std::vector<Message>* into_ = &messages_;
  LogCapture* outer_;
};
using CapturedLog = LogCapture::Message;
using ScopedLogCapture = LogCapture;
// Writes each message as Debug::Write does, in order.
void Replay(const std::vector<LogCapture::Message>& messages);
}  // namespace detail

}  // namespace engine
