#pragma once
#include <cstdint>
#include <functional>

#include "engine/rx/Disposable.h"
#include "engine/time/Time.h"

namespace engine::rx::detail {

// Called by the engine in the reactive-timer phase of every frame: emits the ticks that are due.
void TickTimers();
// Drops every live timer (engine teardown).
void ResetTimers();

// Starts a timer whose tick k falls due once `clock` has advanced by due + k * period since now;
// a one-shot timer emits tick 0 and completes. A due time of 0 or less emits tick 0 at once.
Disposable StartTimer(double dueSeconds, double periodSeconds, bool periodic, Clock clock,
                      std::function<void(const std::int64_t&)> onNext, std::function<void()> onCompleted);

}  // namespace engine::rx::detail
