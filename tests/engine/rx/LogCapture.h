/*
 * Takes over the engine's log sink for the lifetime of an object, storing each line with its type,
 * and sets an empty sink on destruction.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Debug.h"

// Collects the log lines written while it lives.
class LogCapture {
 public:
  LogCapture() {
    engine::detail::SetLogSink([this](engine::LogType t, std::string_view m) { lines.emplace_back(t, std::string(m)); });
  }
  ~LogCapture() { engine::detail::SetLogSink({}); }
  int Count(engine::LogType type) const {
    int n = 0;
    for (auto& [t, m] : lines) n += t == type;
    return n;
  }
  std::vector<std::pair<engine::LogType, std::string>> lines;
};
