#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Debug.h"

namespace engine::testing {

// Records every log line written while it lives, and keeps them off standard error. For tests that
// run without the Harness (which keeps its own log).
class LogCapture {
 public:
  struct Entry {
    LogType type;
    std::string message;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int Count(LogType type) const;
  int Errors() const { return Count(LogType::Error); }
  int CountContaining(std::string_view text) const;
  bool Logged(std::string_view text) const { return CountContaining(text) > 0; }
  // The messages of one level, in order.
  std::vector<std::string> Messages(LogType type) const;
  std::vector<std::string> Warnings() const { return Messages(LogType::Warning); }
  // Every message, one a line (for failure output).
  std::string All() const;
  void Clear() { entries.clear(); }

  std::vector<Entry> entries;
};

}  // namespace engine::testing
