#pragma once
#include <cstdint>

#include "engine/system/TimeSpan.h"

namespace engine {

// The device's time zone: the machine's zone (daylight saving included), or the fixed offset a test set
// through the scripted device clock.
struct TimeZone {
  static TimeSpan UtcOffsetAt(int64_t utcTicks);
};

}  // namespace engine
