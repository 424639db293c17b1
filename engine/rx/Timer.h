#pragma once
#include <cstdint>

#include "engine/rx/Observable.h"
#include "engine/time/Time.h"

namespace engine::rx {

// Ticks are emitted in the reactive-timer phase of the frame, at most one per timer per frame,
// on a fixed schedule counted from the frame of subscription. Scaled clock unless told otherwise,
// so timers stand still at time scale 0.

// One tick (0) once `dueSeconds` have passed, then completion.
Observable<std::int64_t> Timer(double dueSeconds, Clock clock = Clock::Scaled);
// Ticks 0, 1, 2 ... at due, due + period, due + 2 * period ...; a due time of 0 ticks at once.
Observable<std::int64_t> Timer(double dueSeconds, double periodSeconds, Clock clock = Clock::Scaled);
// Timer(period, period): the first tick comes one period after subscription.
Observable<std::int64_t> Interval(double periodSeconds, Clock clock = Clock::Scaled);

}  // namespace engine::rx
