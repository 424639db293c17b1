#include "engine/time/Time.h"

#include "engine/time/TimeState.h"

namespace engine {

namespace detail {
TimeState& Clocks() {
  static TimeState state;
  return state;
}
}  // namespace detail

float Time::deltaTime() { return detail::Clocks().deltaTime; }
float Time::unscaledDeltaTime() { return detail::Clocks().unscaledDeltaTime; }
double Time::time() { return detail::Clocks().time; }
double Time::unscaledTime() { return detail::Clocks().unscaledTime; }
double Time::realtimeSinceStartup() { return detail::Clocks().realtime; }
int Time::frameCount() { return detail::Clocks().frameCount; }
float Time::timeScale() { return detail::Clocks().timeScale; }
void Time::timeScale(float v) { detail::Clocks().timeScale = v; }
float Time::maximumDeltaTime() { return 1.0f / 3.0f; }

}  // namespace engine
