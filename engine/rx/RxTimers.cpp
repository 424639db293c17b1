#include "engine/rx/RxTimers.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>
#include <vector>

namespace engine::rx::detail {

namespace {

// Same slack as every other timed wait of the engine, so 1/60 s frames add up to whole seconds.
constexpr double kSlack = 1e-6;

struct TimerState {
  Clock clock = Clock::Scaled;
  double start = 0, due = 0, period = 0;
  bool periodic = false;
  std::int64_t next = 0;
  int lastFrame = INT_MIN;
  bool active = true;
  std::function<void(const std::int64_t&)> onNext;
  std::function<void()> onCompleted;
};

// Live timers in start order. Removal waits while the tick phase runs, so indices stay put.
struct Registry {
  std::vector<std::shared_ptr<TimerState>> timers;
  int depth = 0;
  bool stale = false;

  void Compact() {
    stale = false;
    std::erase_if(timers, [](const auto& t) { return !t->active; });
  }
  void Forget() {
    if (depth > 0)
      stale = true;
    else
      Compact();
  }
};

Registry& Timers() {
  static Registry registry;
  return registry;
}

struct Ticking {
  Ticking() { ++Timers().depth; }
  ~Ticking() {
    auto& r = Timers();
    if (--r.depth == 0 && r.stale) r.Compact();
  }
};

// `timer` is a local reference, so the timer outlives its removal inside its own callbacks.
void Emit(const std::shared_ptr<TimerState>& timer) {
  Ticking guard;
  const std::int64_t tick = timer->next++;
  timer->lastFrame = Time::frameCount();
  const bool last = !timer->periodic;
  if (last) {
    timer->active = false;
    Timers().Forget();
  }
  if (timer->onNext) timer->onNext(tick);
  if (last && timer->onCompleted) timer->onCompleted();
}

}  // namespace

Disposable StartTimer(double dueSeconds, double periodSeconds, bool periodic, Clock clock,
                      std::function<void(const std::int64_t&)> onNext, std::function<void()> onCompleted) {
  auto timer = std::make_shared<TimerState>();
  timer->clock = clock;
  timer->start = Time::Now(clock);
  timer->due = dueSeconds > 0 ? dueSeconds : 0;
  timer->period = periodSeconds > 0 ? periodSeconds : 0;
  timer->periodic = periodic;
  timer->onNext = std::move(onNext);
  timer->onCompleted = std::move(onCompleted);
  Timers().timers.push_back(timer);
  auto handle = Disposable::Create([weak = std::weak_ptr<TimerState>(timer)] {
    auto t = weak.lock();
    if (!t || !t->active) return;
    t->active = false;
    Timers().Forget();
  });
  if (timer->due <= 0) Emit(timer);
  return handle;
}

void TickTimers() {
  auto& registry = Timers();
  Ticking guard;
  const int frame = Time::frameCount();
  // Timers started during this phase wait for the next frame.
  const std::size_t count = registry.timers.size();
  for (std::size_t i = 0; i < count; ++i) {
    auto timer = registry.timers[i];
    // At most one tick per timer per frame: ticks a long frame missed follow one per frame.
    if (!timer->active || timer->lastFrame == frame) continue;
    const double elapsed = Time::Now(timer->clock) - timer->start;
    const double dueAt = timer->due + static_cast<double>(timer->next) * timer->period;
    if (elapsed + kSlack >= dueAt) Emit(timer);
  }
}

void ResetTimers() {
  auto& registry = Timers();
  // Taken out first: dropping a timer's callbacks may dispose other timers.
  auto timers = std::move(registry.timers);
  registry.timers.clear();
  registry.stale = false;
  for (auto& t : timers) t->active = false;
}

}  // namespace engine::rx::detail
