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

}  // namespace engine::detail
