#include "core/TimeSystem.h"

#include "engine/time/Time.h"

engine::DateTime TimeSystem::standardTime{0, engine::DateTimeKind::Local};

engine::DateTime TimeSystem::GetCurTime() {
  // Single-precision seconds, rounded to the millisecond by AddSeconds.
  const float elapsed = static_cast<float>(engine::Time::realtimeSinceStartup());
  return standardTime.AddSeconds(elapsed);
}
