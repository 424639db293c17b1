/*
 * Moves the game clocks by hand to pin down in which frame Timer and Interval tick. Frame advances
 * the shared clock state and then runs the timer phase, so a test picks the length of each step
 * and counts the steps until a tick. Clocks and timers are global, which is why the fixture resets
 * both before and after a test. The last test drives them through the engine's own Tick instead.
 */
#include "engine/rx/Timer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/RxTimers.h"
#include "engine/time/TimeState.h"

using engine::Clock;
using engine::rx::CompositeDisposable;
using engine::rx::Disposable;
using engine::rx::Interval;
using engine::rx::Timer;

namespace {

// Drives the clocks and the timer phase the way the frame loop does.
class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }
  void TearDown() override { Restart(); }
  // Both resets belong together: a timer keeps to a schedule on the clock, so one left over from
  // an earlier test would wait for a time that the rewound clock reaches much later.
  static void Restart() {
    engine::rx::detail::ResetTimers();
    engine::detail::Clocks() = engine::detail::TimeState{};
  }
  // The clocks move before the timers run, so a callback reads the time of the frame it ticks in.
  // With timeScale 2, a dt of 0.25 adds 0.5 to time and 0.25 to unscaledTime.
  static void Frame(double dt) {
    auto& c = engine::detail::Clocks();
    c.frameCount += 1;
    c.unscaledDeltaTime = static_cast<float>(dt);
    c.deltaTime = static_cast<float>(dt * c.timeScale);
    c.unscaledTime += dt;
    c.time += dt * c.timeScale;
    engine::rx::detail::TickTimers();
  }
  // Frames until `ticks` has `count` entries; the number of frames it took.
  static int FramesUntil(const std::vector<std::int64_t>& ticks, std::size_t count, double dt,
                         int limit = 10000) {
    int frames = 0;
    // The limit turns a timer that never ticks into a wrong frame count instead of an endless
    // loop. If the entries are already there, the result is 0.
    while (ticks.size() < count && frames < limit) {
      Frame(dt);
      ++frames;
    }
    return frames;
  }
  // Outlives the locals that the callbacks refer to, but TearDown drops the timers first and runs
  // no frame, so no callback is reached after the test body ends.
  CompositeDisposable group;
};

TEST_F(TimerTest, IntervalFirstTicksOnePeriodAfterSubscription) {
  struct Case {
    double dt;
    int framesToFirst;
  };
  // Eleven steps of 0.1 add up to 1.0999999999999999 in doubles, just under a due time of 0.1 + 1.
  // The tick is still expected in the tenth frame after subscribing, so the due check has to allow
  // for rounding.
  for (const Case c : {Case{0.25, 4}, Case{1.0 / 60, 60}, Case{0.1, 10}}) {
    SCOPED_TRACE(c.dt);
    Restart();
    Frame(c.dt);  // subscribe somewhere in the middle of the game
    std::vector<std::int64_t> ticks;
    Disposable d = Interval(1).Subscribe([&](std::int64_t k) { ticks.push_back(k); });
    EXPECT_TRUE(ticks.empty());
    EXPECT_EQ(FramesUntil(ticks, 1, c.dt), c.framesToFirst);
    EXPECT_EQ(FramesUntil(ticks, 2, c.dt), c.framesToFirst);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{0, 1}));
    d.Dispose();
  }
}

TEST_F(TimerTest, TimerWithZeroDueTicksAtOnceThenEveryPeriod) {
  std::vector<std::int64_t> ticks;
  Timer(0, 1).Subscribe([&](std::int64_t k) { ticks.push_back(k); }).AddTo(group);
  EXPECT_EQ(ticks, std::vector<std::int64_t>{0});
  EXPECT_EQ(FramesUntil(ticks, 2, 0.25), 4);
  EXPECT_EQ(FramesUntil(ticks, 3, 0.25), 4);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{0, 1, 2}));
}

TEST_F(TimerTest, OneShotTimerTicksOnceAndCompletes) {
  std::vector<std::int64_t> ticks;
  int completions = 0;
  Disposable d = Timer(0.5).Subscribe([&](std::int64_t k) { ticks.push_back(k); }, [&] { ++completions; });
  EXPECT_EQ(FramesUntil(ticks, 1, 0.1), 5);
  for (int i = 0; i < 20; ++i) Frame(0.1);
  EXPECT_EQ(ticks, std::vector<std::int64_t>{0});
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(d.IsDisposed());

  // A negative due time acts like zero: the tick and the completion both happen inside Subscribe,
  // and the handle comes back already disposed.
  Disposable now = Timer(-1).Subscribe([&](std::int64_t k) { ticks.push_back(k); }, [&] { ++completions; });
  EXPECT_EQ(ticks.size(), 2u);
  EXPECT_EQ(completions, 2);
  EXPECT_TRUE(now.IsDisposed());
}

TEST_F(TimerTest, LongFrameGivesOneTickPerFrameOnTheFixedSchedule) {
  std::vector<std::int64_t> ticks;
  std::vector<double> at;
  Interval(1).Subscribe([&](std::int64_t k) {
    ticks.push_back(k);
    at.push_back(engine::detail::Clocks().time);
  }).AddTo(group);
  Frame(3.5);  // ticks 0, 1 and 2 are all due
  EXPECT_EQ(ticks.size(), 1u);
  Frame(0.01);
  Frame(0.01);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{0, 1, 2}));
  Frame(0.01);
  EXPECT_EQ(ticks.size(), 3u);  // tick 3 is due at 4 s, not one period after the late tick
  // The clock stands at 3.53 s here, and 47 frames of 0.01 bring it to 4 s.
  EXPECT_EQ(FramesUntil(ticks, 4, 0.01), 47);
  EXPECT_NEAR(at.back(), 4.0, 0.011);
}

TEST_F(TimerTest, ScaledTimersStandStillAtTimeScaleZero) {
  std::vector<std::int64_t> scaled, unscaled;
  Interval(1).Subscribe([&](std::int64_t k) { scaled.push_back(k); }).AddTo(group);
  Interval(1, Clock::Unscaled).Subscribe([&](std::int64_t k) { unscaled.push_back(k); }).AddTo(group);
  engine::detail::Clocks().timeScale = 0;
  for (int i = 0; i < 20; ++i) Frame(0.25);
  EXPECT_TRUE(scaled.empty());
  // Twenty frames of 0.25 make 5 s of unscaled time, while the scaled clock has not moved.
  EXPECT_EQ(unscaled.size(), 5u);
  engine::detail::Clocks().timeScale = 2;
  Frame(0.25);
  Frame(0.25);
  // Two frames of 0.25 at scale 2 add the one second of scaled time that the first tick needs.
  EXPECT_EQ(scaled, std::vector<std::int64_t>{0});
}

TEST_F(TimerTest, CountdownOfThreeAndOfZero) {
  // Maps tick k to n - k and ends at the first value that is not positive. For n = 3 the ticks at
  // 0, 1 and 2 s give 3, 2 and 1; the tick at 3 s gives 0, which is not delivered but completes
  // the stream.
  auto countdown = [](int n) {
    return Timer(0, 1).Select([n](std::int64_t k) { return n - static_cast<int>(k); }).TakeWhile([](int v) {
      return v > 0;
    });
  };
  std::vector<int> values;
  std::vector<double> at;
  bool done = false;
  Disposable d = countdown(3).Subscribe([&](int v) {
    values.push_back(v);
    at.push_back(engine::detail::Clocks().time);
  }, [&] { done = true; });
  for (int i = 0; i < 16 && !done; ++i) Frame(0.25);
  EXPECT_EQ(values, (std::vector<int>{3, 2, 1}));
  // Exact comparison works because steps of 0.25 add up without rounding in binary.
  EXPECT_EQ(at, (std::vector<double>{0, 1, 2}));
  EXPECT_TRUE(done);
  EXPECT_DOUBLE_EQ(engine::detail::Clocks().time, 3.0);
  EXPECT_TRUE(d.IsDisposed());

  bool zeroDone = false;
  int zeroValues = 0;
  // The at-once tick already maps to 0, so the stream completes inside Subscribe without a value.
  Disposable z = countdown(0).Subscribe([&](int) { ++zeroValues; }, [&] { zeroDone = true; });
  EXPECT_TRUE(zeroDone);
  EXPECT_EQ(zeroValues, 0);
}

TEST_F(TimerTest, DisposeStopsTicksAlsoFromInsideATick) {
  std::vector<int> a, b;
  auto second = std::make_shared<Disposable>();
  Interval(1).Subscribe([&](std::int64_t k) {
    a.push_back(static_cast<int>(k));
    second->Dispose();  // the later timer, not yet visited this frame
  }).AddTo(group);
  *second = Interval(1).Subscribe([&](std::int64_t k) { b.push_back(static_cast<int>(k)); });
  // Both timers are due in the first of these frames; the earlier subscription is visited first
  // and stops the other before its turn.
  for (int i = 0; i < 3; ++i) Frame(1);
  EXPECT_EQ(a, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(b.empty());
}

TEST_F(TimerTest, TimerStartedDuringTheTickPhaseWaitsForTheNextFrame) {
  std::vector<int> inner;
  Timer(1).Subscribe([&](std::int64_t) {
    // A period of zero means one tick per frame. Without the wait, the phase now running could
    // visit the new timer and tick it again.
    Timer(0, 0).Subscribe([&](std::int64_t k) { inner.push_back(static_cast<int>(k)); }).AddTo(group);
  }).AddTo(group);
  Frame(1);
  EXPECT_EQ(inner, std::vector<int>{0});  // the at-once tick only
  Frame(0.01);
  EXPECT_EQ(inner, (std::vector<int>{0, 1}));
}

// Subscribed during Update: the at-once tick counts as this frame's tick.
TEST_F(TimerTest, AtOnceTickIsTheOnlyTickOfItsFrame) {
  auto& c = engine::detail::Clocks();
  // Begins a frame by hand without running the timers, so that the subscription below falls
  // between the two.
  c.frameCount += 1;
  std::vector<std::int64_t> ticks;
  Timer(0, 0).Subscribe([&](std::int64_t k) { ticks.push_back(k); }).AddTo(group);
  engine::rx::detail::TickTimers();
  EXPECT_EQ(ticks, std::vector<std::int64_t>{0});
  Frame(0.01);
  Frame(0.01);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{0, 1, 2}));
}

TEST_F(TimerTest, ResetDropsEveryTimer) {
  int ticks = 0;
  Disposable d = Interval(1).Subscribe([&](std::int64_t) { ++ticks; });
  engine::rx::detail::ResetTimers();
  Frame(5);
  EXPECT_EQ(ticks, 0);
  d.Dispose();
}

// The engine's own frame runs the timers, and its teardown drops them.
TEST(TimerFrameTest, EngineFramesTickTimers) {
  std::vector<std::int64_t> ticks;
  // Declared outside the engine's scope, so the handle does not end the subscription and only the
  // engine's teardown can stop the timer. The second engine's eight frames span 2 s, enough for
  // more ticks had it survived.
  Disposable d;
  {
    engine::Engine engine;
    d = Interval(1).Subscribe([&](std::int64_t k) { ticks.push_back(k); });
    for (int i = 0; i < 3; ++i) engine.Tick(0.25);
    EXPECT_TRUE(ticks.empty());
    engine.Tick(0.25);
    EXPECT_EQ(ticks, std::vector<std::int64_t>{0});
  }
  engine::Engine next;
  for (int i = 0; i < 8; ++i) next.Tick(0.25);
  EXPECT_EQ(ticks.size(), 1u);
  d.Dispose();
}

}  // namespace
