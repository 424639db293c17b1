#pragma once
#include <string>
#include <vector>

#include "engine/platform/Debug.h"

// Collects the log lines written while it lives, and keeps them off standard error.
class WarningCounter {
 public:
  WarningCounter() {
    engine::detail::SetLogSink([this](engine::LogType t, std::string_view m) {
      if (t == engine::LogType::Warning) warnings.emplace_back(m);
      if (t == engine::LogType::Error) ++errors;
    });
    engine::detail::SetStderrLevel(engine::LogType::Exception);
  }
  ~WarningCounter() {
    engine::detail::SetLogSink(nullptr);
    engine::detail::SetStderrLevel(engine::LogType::Log);
  }
  WarningCounter(const WarningCounter&) = delete;
  WarningCounter& operator=(const WarningCounter&) = delete;

  std::vector<std::string> warnings;
  int errors = 0;
};
