#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Debug.h"

// Records the log while a test runs (and keeps it off standard error).
class LogCapture {
 public:
  struct Entry {
    engine::LogType type;
    std::string message;
  };
  LogCapture() {
    engine::detail::SetLogSink([this](engine::LogType type, std::string_view message) {
      entries.push_back({type, std::string(message)});
    });
    engine::detail::SetStderrLevel(engine::LogType::Exception);
  }
  ~LogCapture() {
    engine::detail::SetLogSink(nullptr);
    engine::detail::SetStderrLevel(engine::LogType::Log);
  }
  int Count(engine::LogType type) const {
    int n = 0;
    for (const auto& e : entries) n += e.type == type;
    return n;
  }
  int Errors() const { return Count(engine::LogType::Error); }
  int CountContaining(std::string_view text) const {
    int n = 0;
    for (const auto& e : entries) n += e.message.find(text) != std::string::npos;
    return n;
  }
  std::string All() const {
    std::string out;
    for (const auto& e : entries) out += e.message + "\n";
    return out;
  }

  std::vector<Entry> entries;
};
