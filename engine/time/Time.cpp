/*
 * Keeps the frame clocks in one shared state, which AdvanceClocks moves on and the Time accessors
 * read. Between two advances the deltas and frame times hold still, while the real clock and the
 * time scale can still be changed.
 */
#include "engine/time/Time.h"

#include <cmath>
#include <string>

#include "engine/platform/Debug.h"
#include "engine/time/TimeState.h"

namespace engine {

namespace detail {
TimeState& Clocks() {
  static TimeState state;
  return state;
}

void AdvanceClocks(double dt, double steadyRealtime) {
  TimeState& c = Clocks();
  ++c.frameCount;
  // The scale as it stands now: a change made during a frame applies from the next one.
  double scaled = dt * static_cast<double>(c.timeScale);
  // With dt 0.02 and scale 0.5, unscaledTime gains 0.02 and time gains 0.01. The totals add the
  // doubles, not these floats, so their rounding does not build up.
  c.unscaledDeltaTime = static_cast<float>(dt);
  c.deltaTime = static_cast<float>(scaled);
  c.unscaledTime += dt;
  c.time += scaled;
  if (steadyRealtime >= 0)
    c.realtime = steadyRealtime;
  else
    c.realtime += dt;
}

void AdvanceRealtime(double seconds) {
  // Negative, NaN and infinite spans are ignored, so the real clock cannot be turned back here.
  if (seconds > 0 && std::isfinite(seconds)) Clocks().realtime += seconds;
}

void ResetClocks() { Clocks() = TimeState{}; }
}  // namespace detail

float Time::deltaTime() { return detail::Clocks().deltaTime; }
float Time::unscaledDeltaTime() { return detail::Clocks().unscaledDeltaTime; }
double Time::time() { return detail::Clocks().time; }
double Time::unscaledTime() { return detail::Clocks().unscaledTime; }
double Time::realtimeSinceStartup() { return detail::Clocks().realtime; }
int Time::frameCount() { return detail::Clocks().frameCount; }
float Time::timeScale() { return detail::Clocks().timeScale; }
void Time::timeScale(float v) {
  // NaN fails v >= 0 and is refused along with negatives. 0 is accepted and stops the scaled
  // clock.
  if (!(v >= 0) || !std::isfinite(v)) {
    Debug::LogWarning("timeScale " + std::to_string(v) + " refused; it stays " +
                      std::to_string(detail::Clocks().timeScale));
    return;
  }
  detail::Clocks().timeScale = v;
}
float Time::maximumDeltaTime() { return 1.0f / 3.0f; }

}  // namespace engine
