/*
 * Answers the current universal time from either the system clock or a scripted one, and the
 * detail functions switch between the two. The script's state is one shared ScriptedClock held in
 * a function-local static. Starting or leaving the script replaces that whole state, so earlier
 * moves and the old offset do not carry over.
 */
#include "engine/system/DeviceClock.h"

#include <chrono>
#include <cmath>

#include "engine/time/Time.h"

namespace engine {

namespace {
struct ScriptedClock {
  bool active = false;
  DateTime start;
  TimeSpan moved;
  int offsetMinutes = 0;
};
ScriptedClock& Scripted() {
  static ScriptedClock clock;
  return clock;
}
}  // namespace

DateTime DeviceClock::UtcNow() {
  const ScriptedClock& s = Scripted();
  if (s.active) {
    const auto real =
        static_cast<int64_t>(std::llround(Time::realtimeSinceStartup() * TimeSpan::TicksPerSecond));
    DateTime utc = s.start.AddTicks(real).Add(s.moved);
    // AddTicks keeps the kind of the start value, so the kind is set to Utc here.
    return DateTime(utc.Ticks(), DateTimeKind::Utc);
  }
  using namespace std::chrono;
  const auto sinceEpoch =
      duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(system_clock::now().time_since_epoch());
  return DateTime::UnixEpoch.AddTicks(sinceEpoch.count());
}

namespace detail {
void UseScriptedDeviceClock(DateTime utcAtStart, int utcOffsetMinutes) {
  Scripted() = ScriptedClock{true, utcAtStart, TimeSpan::Zero, utcOffsetMinutes};
}
void MoveScriptedDeviceClock(TimeSpan by) {
  Scripted().moved += by;
}
void SetScriptedUtcOffset(int minutes) {
  Scripted().offsetMinutes = minutes;
}
void UseSystemDeviceClock() {
  Scripted() = ScriptedClock{};
}
std::optional<int> ScriptedUtcOffsetMinutes() {
  if (!Scripted().active) return std::nullopt;
  return Scripted().offsetMinutes;
}
}  // namespace detail

}  // namespace engine
