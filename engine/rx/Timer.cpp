/*
 * Builds observables that start nothing themselves: subscribing calls StartTimer, which takes the
 * start time then and moves the observer's callbacks into the timer.
 */
#include "engine/rx/Timer.h"

#include "engine/rx/RxTimers.h"

namespace engine::rx {

namespace {
Observable<std::int64_t> MakeTimer(double due, double period, bool periodic, Clock clock) {
  return Observable<std::int64_t>([=](Observer<std::int64_t> observer) {
    return detail::StartTimer(due, period, periodic, clock, std::move(observer.onNext),
                              std::move(observer.onCompleted));
  });
}
}  // namespace

Observable<std::int64_t> Timer(double dueSeconds, Clock clock) {
  return MakeTimer(dueSeconds, 0, false, clock);
}

Observable<std::int64_t> Timer(double dueSeconds, double periodSeconds, Clock clock) {
  return MakeTimer(dueSeconds, periodSeconds, true, clock);
}

Observable<std::int64_t> Interval(double periodSeconds, Clock clock) {
  // Interval(0.5) ticks at 0.5, 1.0, 1.5 s; a period of 0 ticks at once, then once per frame.
  return MakeTimer(periodSeconds, periodSeconds, true, clock);
}

}  // namespace engine::rx
