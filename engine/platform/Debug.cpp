/*
 * Routes each message to a capture, or to the listeners and standard error. A capture open on the
 * logging thread takes the message and nothing is written. Otherwise the main thread calls the
 * listeners and the sink, then prints, while another thread prints at once and posts the
 * listeners' part to the main thread. Replay sends kept messages through the same entry, so a
 * capture open around it keeps them again.
 */
#include "engine/platform/Debug.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/MainThread.h"
#include "engine/platform/Application.h"

namespace engine {

namespace {
std::function<void(LogType, std::string_view)>& Sink() {
  static std::function<void(LogType, std::string_view)> sink;
  return sink;
}
// The innermost capture of this thread, null when none is open; a worker's capture leaves the main
// thread's logging alone.
thread_local detail::LogCapture* tCapture = nullptr;

std::atomic<LogType>& StderrLevel() {
  static std::atomic<LogType> level{LogType::Log};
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
// Error, Assert and Exception share rank 2, so a lowest level of Exception still prints plain
// errors.
int Rank(LogType t) {
  switch (t) {
    case LogType::Log: return 0;
    case LogType::Warning: return 1;
    default: return 2;
  }
}
// The level filters this output alone; listeners get every level. The length is passed because a
// view need not end in a NUL.
void ToStderr(LogType type, std::string_view message) {
  if (Rank(type) >= Rank(StderrLevel().load()))
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(type), static_cast<int>(message.size()), message.data());
}
void ToListeners(LogType type, const std::string& message) {
  // A listener that logs is delivered to, but not without end.
  static int depth = 0;
  // The outer message enters at depth 0 and nested ones at 1, 2 and 3; one at depth 4 reaches no
  // listener, though Write still prints it.
  if (depth > 3) return;
  ++depth;
  static const std::string kNoTrace;
  Application::logMessageReceived().Invoke(message, kNoTrace, type);
  if (auto& sink = Sink()) sink(type, message);
  --depth;
}
}  // namespace

void Debug::Write(LogType type, std::string_view message) {
  if (tCapture) {
    tCapture->Keep(type, message);
    return;
  }
  if (!detail::IsMainThread()) {
    // Printed now, so nothing is lost; the listeners hear it on the main thread.
    ToStderr(type, message);
    // An owned copy, since the caller's text may be gone when the main thread runs the post.
    std::string m(message);
    MainThread::Post([type, m] { ToListeners(type, m); });
    return;
  }
  ToListeners(type, std::string(message));
  ToStderr(type, message);
}
void Debug::Log(std::string_view m) { Write(LogType::Log, m); }
void Debug::LogWarning(std::string_view m) { Write(LogType::Warning, m); }
void Debug::LogError(std::string_view m) { Write(LogType::Error, m); }
void Debug::LogAssertion(std::string_view m) { Write(LogType::Assert, m); }
void Debug::LogException(std::string_view m) { Write(LogType::Exception, m); }

namespace detail {
void SetLogSink(std::function<void(LogType, std::string_view)> sink) { Sink() = std::move(sink); }
void SetStderrLevel(LogType lowest) { StderrLevel() = lowest; }

// Remembers the capture it covers, which the destructor puts back; captures must therefore end in
// reverse order, on the thread that opened them.
LogCapture::LogCapture() : outer_(tCapture) {
  tCapture = this;
}
LogCapture::LogCapture(std::vector<Message>& into) : into_(&into), outer_(tCapture) { tCapture = this; }
LogCapture::~LogCapture() {
  tCapture = outer_;
}
std::vector<LogCapture::Message> LogCapture::Take() {
  return std::exchange(*into_, {});
}
void LogCapture::Keep(LogType type, std::string_view text) {
  into_->push_back({type, std::string(text)});
}

void Replay(const std::vector<LogCapture::Message>& messages) {
  for (const auto& m : messages) Debug::Write(m.type, m.text);
}
}  // namespace detail

}  // namespace engine
