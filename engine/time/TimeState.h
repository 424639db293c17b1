#pragma once

namespace engine::detail {

// The engine's own view of the clocks; game code reads them through Time.
struct TimeState {
  float deltaTime = 0, unscaledDeltaTime = 0;
  double time = 0, unscaledTime = 0, realtime = 0;
  int frameCount = 0;
  float timeScale = 1;
};
TimeState& Clocks();

// The time phase of a frame: frame count, deltas and the three clocks. In the window the real
// clock follows the steady clock (realtime >= 0); elsewhere it adds the delta.
void AdvanceClocks(double deltaSeconds, double steadyRealtime = -1);
// Time spent away (paused) counts on the real clock only.
void AdvanceRealtime(double seconds);
void ResetClocks();

}  // namespace engine::detail
