#pragma once
#include "engine/system/DateTime.h"

// The game clock: a reference time fetched once at start-up plus the real time since then, so
// moving the device clock during a run changes nothing.
class TimeSystem {
 public:
  // The reference time (local); the zero date-time until it has been fetched.
  static engine::DateTime standardTime;

  static engine::DateTime GetCurTime();
};
