/*
 * Pairs one logged message with its level and frame number.
 */
#pragma once
#include <string>

#include "engine/platform/Debug.h"

namespace engine::testing {

struct LogEntry {
  LogType type;
  std::string message;
  int frame;
};

}  // namespace engine::testing
