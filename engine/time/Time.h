#pragma once

namespace engine {

enum class Clock { Scaled, Unscaled };

// The frame clocks. Advanced by the engine at the start of every frame.
struct Time {
  static float deltaTime();              // scaled delta of this frame
  static float unscaledDeltaTime();
  static double time();                  // scaled seconds since the first frame
  static double unscaledTime();          // unscaled seconds since the first frame
  static double realtimeSinceStartup();  // real seconds since the engine started, pauses included
  static int frameCount();
  static float timeScale();
  static void timeScale(float);
  static float maximumDeltaTime();       // 1/3 s, desktop loop only
  static double Now(Clock clock) { return clock == Clock::Scaled ? time() : unscaledTime(); }
};

}  // namespace engine
