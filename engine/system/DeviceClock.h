#pragma once
#include <optional>

#include "engine/system/DateTime.h"
#include "engine/system/TimeSpan.h"

namespace engine {

// The device's own clock. The game clock is built on a reference time instead, so moving this clock
// (as a player may) must not move the game.
struct DeviceClock {
  static DateTime UtcNow();
};

namespace detail {
// From now on UtcNow() is utcAtStart + Time::realtimeSinceStartup() + the moves made since, and the
// zone is a fixed offset.
void UseScriptedDeviceClock(DateTime utcAtStart, int utcOffsetMinutes);
void MoveScriptedDeviceClock(TimeSpan by);
void SetScriptedUtcOffset(int minutes);
// Back to the system clock and the machine's zone (the default).
void UseSystemDeviceClock();
// The fixed zone offset while the scripted clock is in use.
std::optional<int> ScriptedUtcOffsetMinutes();
}  // namespace detail

}  // namespace engine
