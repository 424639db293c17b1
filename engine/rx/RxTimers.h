#pragma once

namespace engine::rx::detail {

// Called by the engine in the reactive-timer phase of every frame: emits the ticks that are due.
void TickTimers();
// Drops every live timer (engine teardown).
void ResetTimers();

}  // namespace engine::rx::detail
