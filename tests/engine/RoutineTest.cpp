/*
 * Checks when coroutine routines run, wait, stop and get destroyed. A component starts a routine
 * with StartCoroutine, which runs it up to its first real wait; after that Harness steps drive the
 * frames, and the routine is resumed once its wait is over. The handle tells whether it is still
 * running and can stop it. Most tests record progress in the fixture's log or in local counters,
 * then compare them after a known number of frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Delay.h"
#include "engine/routine/Routine.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Adds nothing of its own: it is there to own routines, so whatever a test observes comes from the
// routine.
class Host : public Component {};

// GoogleTest builds a new fixture for each test, so scene, frame state and log start afresh.
struct RoutineTest : ::testing::Test {
  Harness h;
  std::vector<std::string> log;
  Host& MakeHost(const char* name = "Host") { return GameObject::Create(name)->AddComponent<Host>(); }
};

// The log is held by reference in the coroutine frame, so the vector has to outlive the routine.
Routine Steps(std::vector<std::string>& log) {
  log.push_back("first");
  co_await NextFrame{};
  log.push_back("second");
  co_await NextFrame{};
  log.push_back("third");
}

TEST_F(RoutineTest, RunsToTheFirstWaitInsideStartCoroutineThenOneStepPerFrame) {
  auto& host = MakeHost();
  auto handle = host.StartCoroutine(Steps(log));
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  EXPECT_TRUE(handle.IsRunning());
  h.Step();
  EXPECT_EQ(log.size(), 2u);
  h.Step();
  EXPECT_EQ(log.size(), 3u);
  // Two waits make three parts: one runs in StartCoroutine and one in each step. After the last
  // there is nothing to wait for, so the routine ends within that same step.
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ARoutineNeverStartedNeverRuns) {
  {
    // Calling the function only creates the routine. Its body, including the part before the first
    // wait, runs when it is started, so dropping it here leaves the log empty.
    Routine r = Steps(log);
  }
  EXPECT_TRUE(log.empty());
}

// Stores the number of the frame in which the wait ended. Callers begin with -1, which therefore
// means still waiting.
Routine CountFrames(int& frameDone, float seconds, bool realtime) {
  if (realtime)
    co_await WaitForSecondsRealtime{seconds};
  else
    co_await WaitForSeconds{seconds};
  frameDone = Time::frameCount();
}

TEST_F(RoutineTest, OneSecondWaitWithQuarterFramesCompletesInTheFourthFrame) {
  auto& host = MakeHost();
  h.Step();
  int start = Time::frameCount();
  int done = -1;
  host.StartCoroutine(CountFrames(done, 1.0f, false));
  // 3 * 0.25 = 0.75 s is short of the second; the fourth frame reaches 1.0 and must end the wait
  // in that frame, not in the one after.
  h.StepWith(0.25, 3);
  EXPECT_EQ(done, -1);
  h.StepWith(0.25, 1);
  EXPECT_EQ(done, start + 4);
}

TEST_F(RoutineTest, SixtyFramesOfASixtiethCompleteAOneSecondWait) {
  auto& host = MakeHost();
  int start = Time::frameCount();
  int done = -1;
  host.StartCoroutine(CountFrames(done, 1.0f, false));
  // Sixty steps of 1/60 s need not add up to exactly 1 in floating point. The wait still has to
  // end in frame 60, neither early nor one frame late.
  h.Step(59);
  EXPECT_EQ(done, -1);
  h.Step(1);
  EXPECT_EQ(done, start + 60);
}

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZeroWhileRealtimeGoesOn) {
  auto& host = MakeHost();
  int scaled = -1, real = -1;
  host.StartCoroutine(CountFrames(scaled, 0.5f, false));
  host.StartCoroutine(CountFrames(real, 0.5f, true));
  h.SetTimeScale(0);
  // One second of real time passes, enough for the realtime wait of 0.5 s, but no scaled time at
  // all. The scaled wait then still needs its full 0.5 s, which the two frames at scale 1 supply.
  h.StepWith(0.25, 4);
  EXPECT_EQ(scaled, -1);
  EXPECT_NE(real, -1);
  h.SetTimeScale(1);
  h.StepWith(0.25, 2);
  EXPECT_NE(scaled, -1);
}

TEST_F(RoutineTest, DeactivatingTheOwnersObjectStopsAtOnceDisablingTheComponentDoesNot) {
  auto& host = MakeHost();
  auto parent = GameObject::Create("Parent");
  host.transform().SetParent(&parent->transform());
  int ticks = 0;
  // A coroutine lambda reaches its captures through the lambda object, not through its own frame.
  // The lambda is therefore a named local that lives as long as the routine may run; the other
  // tests do the same.
  auto loop = [&ticks]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  auto handle = host.StartCoroutine(loop());
  host.enabled(false);
  h.Step(2);
  // One tick inside StartCoroutine and one for each of the two frames, although the component is
  // disabled.
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(handle.IsRunning());
  parent->SetActive(false);
  EXPECT_FALSE(handle.IsRunning());
  parent->SetActive(true);
  h.Step(2);
  EXPECT_EQ(ticks, 3);  // not restarted
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectRunsNothingAndWarns) {
  auto& host = MakeHost();
  host.gameObject().SetActive(false);
  auto handle = host.StartCoroutine(Steps(log));
  // Even the part that normally runs inside StartCoroutine is skipped.
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(h.CountLogs(LogType::Warning), 1);
  EXPECT_EQ(h.CountLogs(LogType::Error), 0);
}

// With frames = 0 the loop does not wait, and the child ends without suspending.
Routine Child(std::vector<std::string>& log, int frames) {
  log.push_back("child start");
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log, int childFrames) {
  log.push_back("parent start");
  co_await Child(log, childFrames);
  log.push_back("parent after child");
  co_await NextFrame{};
  log.push_back("parent end");
}

TEST_F(RoutineTest, AParentAwaitsItsChildAndGoesOnTheMomentItEnds) {
  auto& host = MakeHost();
  host.StartCoroutine(Parent(log, 2));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  h.Step();
  // The child is in its second wait, so this frame logs nothing. The next one ends the child, and
  // the parent goes on in the same step.
  EXPECT_EQ(log.size(), 2u);
  h.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent after child"}));
  h.Step();
  EXPECT_EQ(log.back(), "parent end");
}

TEST_F(RoutineTest, AChildThatNeverWaitsNeverSuspendsTheParent) {
  auto& host = MakeHost();
  host.StartCoroutine(Parent(log, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent after child"}));
}

// Counts destroyed coroutine frames: a local of this type adds one when its frame is torn down,
// whether the routine finished or was stopped.
struct Tracker {
  int* destroyed;
  ~Tracker() { ++*destroyed; }
};

Routine HoldsLocal(int& destroyed) {
  Tracker t{&destroyed};
  // No frames are stepped in the test that uses this, so the wait cannot run out and only a stop
  // can destroy the local.
  co_await WaitForSeconds{100};
}

Routine ParentOfHolder(int& destroyed) {
  Tracker t{&destroyed};
  co_await HoldsLocal(destroyed);
}

TEST_F(RoutineTest, StoppingTheParentStopsTheChildAndDestroysBothFramesLocals) {
  auto& host = MakeHost();
  int destroyed = 0;
  auto handle = host.StartCoroutine(ParentOfHolder(destroyed));
  handle.Stop();
  // Checked right after Stop, with no step between: both frames, parent and child, are gone by the
  // time the call returns.
  EXPECT_EQ(destroyed, 2);
  EXPECT_FALSE(handle.IsRunning());
  handle.Stop();  // a stopped routine: nothing
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutinesAndTheyAreNotResumedAfterDestroy) {
  auto& host = MakeHost();
  int ticks = 0;
  auto loop = [&ticks]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  auto handle = host.StartCoroutine(loop());
  Destroy(&host.gameObject());
  h.Step();
  // The single tick is the one from StartCoroutine; the frame in which the object goes away adds
  // none.
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, WaitUntilTestsAtOnceThenOncePerFrame) {
  auto& host = MakeHost();
  int tests = 0;
  bool open = false;
  bool passed = false;
  auto r = [&]() -> Routine {
    co_await WaitUntil{[&] {
      ++tests;
      return open;
    }};
    passed = true;
  };
  host.StartCoroutine(r());
  EXPECT_EQ(tests, 1);
  h.Step(3);
  // One test at the start plus one in each of three frames. The condition is asked again on every
  // frame, so setting the flag is enough to let the routine pass.
  EXPECT_EQ(tests, 4);
  open = true;
  h.Step();
  EXPECT_TRUE(passed);
  // Already true: no suspension at all.
  bool immediate = false;
  auto r2 = [&]() -> Routine {
    co_await WaitWhile{[] { return false; }};
    immediate = true;
  };
  host.StartCoroutine(r2());
  EXPECT_TRUE(immediate);
}

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterUpdateAndRender) {
  class Probe : public Component {
   public:
    std::vector<std::string>* log;
    void LateUpdate() override { log->push_back("late"); }
  };
  auto& probe = GameObject::Create("P")->AddComponent<Probe>();
  probe.log = &log;
  auto r = [&]() -> Routine {
    co_await WaitForEndOfFrame{};
    log.push_back("end1");
    // Begun in the end-of-frame phase itself, this wait must hold until the end of the next frame
    // and not be met by the current one.
    co_await WaitForEndOfFrame{};
    log.push_back("end2");
  };
  probe.StartCoroutine(r());
  h.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"late", "end1"}));
  h.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"late", "end1", "late", "end2"}));
}

// Has nothing but isDone(), which is all that an awaited object needs to offer.
struct FakeOperation {
  bool done = false;
  bool isDone() const { return done; }
};

TEST_F(RoutineTest, AnyObjectWithIsDoneCanBeAwaited) {
  auto& host = MakeHost();
  FakeOperation op;
  bool resumed = false;
  auto r = [&]() -> Routine {
    co_await op;
    resumed = true;
  };
  host.StartCoroutine(r());
  h.Step(2);
  EXPECT_FALSE(resumed);
  // Set on the original after the wait began: the routine has to watch this object and not a copy
  // of it.
  op.done = true;
  h.Step();
  EXPECT_TRUE(resumed);
}

// A tween (or a sequence) can be awaited: the routine goes on in the routine phase after the
// tween completed or was killed; a tween already done does not suspend it.
TEST_F(RoutineTest, ARoutineWaitsForATweenToCompleteOrBeKilled) {
  auto& host = MakeHost();
  Transform& moved = GameObject::Create("Moved")->transform();
  float value = 0;
  tween::Tween endless =
      tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 1, 1).SetLoops(-1);
  int movedAt = 0, killedAt = 0, doneAt = 0;
  auto r = [&]() -> Routine {
    co_await tween::MoveTo(moved, Vector3(3, 0, 0), 0.5f);
    movedAt = Time::frameCount();
    co_await endless;   // killed by the test
    killedAt = Time::frameCount();
    co_await endless;   // done already: no suspension
    doneAt = Time::frameCount();
  };
  host.StartCoroutine(r());
  h.StepSeconds(0.5);
  const int completedIn = Time::frameCount();   // 30 frames of 1/60 s
  // The move is complete, but the routine has not noticed: routines had their turn in this frame
  // before the tween reached its end, so it goes on one frame later.
  EXPECT_EQ(movedAt, 0);
  EXPECT_EQ(moved.position(), Vector3(3, 0, 0));
  h.Step();
  EXPECT_EQ(movedAt, completedIn + 1);
  h.Step(10);
  EXPECT_EQ(killedAt, 0);
  // Killed between frames, so the next routine phase already sees it and the routine resumes in
  // that frame.
  endless.Kill();
  h.Step();
  EXPECT_EQ(killedAt, Time::frameCount());
  EXPECT_EQ(doneAt, killedAt);
  // A handle to no tween counts as done, so awaiting one would not hold a routine up.
  EXPECT_TRUE(tween::Tween().IsDone());
}

TEST_F(RoutineTest, ARoutineThatThrowsIsLoggedAndStopped) {
  auto& host = MakeHost("Thrower");
  auto r = []() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  };
  auto handle = host.StartCoroutine(r());
  // The exception must not leave the step: it becomes one logged error, and the routine is
  // stopped.
  h.Step();
  EXPECT_FALSE(handle.IsRunning());
  ASSERT_EQ(h.CountLogs(LogType::Error), 1);
  h.Step();
}

TEST_F(RoutineTest, StoppingItselfEndsAtTheNextSuspensionAndTheRestOfTheStepRuns) {
  auto& host = MakeHost();
  RoutineHandle self;
  bool after = false, never = false;
  auto r = [&]() -> Routine {
    // The wait has a purpose here: self is assigned when StartCoroutine returns, so the routine
    // must not use it in the part that runs inside that call.
    co_await NextFrame{};
    self.Stop();
    // Still runs, because a routine cannot be torn down while it is executing; the stop takes
    // effect at the next wait.
    after = true;
    co_await NextFrame{};
    never = true;
  };
  self = host.StartCoroutine(r());
  h.Step(3);
  EXPECT_TRUE(after);
  EXPECT_FALSE(never);
}

Routine EndsAtOnce(std::vector<std::string>& log) {
  log.push_back("child");
  // Contains no wait, so this keyword is what makes the function a coroutine.
  co_return;
}

// Stopped from inside (by its own handle or by hiding its own object), a routine still runs the
// rest of its step: an awaited child that ends without suspending does not cut it off, just as
// an already-true WaitUntil does not. The next real suspension ends it.
TEST_F(RoutineTest, StoppedItselfThenAwaitingAChildThatNeverWaitsRunsTheRestOfTheStep) {
  enum class How { Handle, Deactivate };
  for (How how : {How::Handle, How::Deactivate}) {
    // Both rounds share the fixture's log, so the lines of the first must go before the second is
    // compared.
    log.clear();
    auto& host = MakeHost();
    RoutineHandle self;
    auto r = [&]() -> Routine {
      co_await NextFrame{};
      if (how == How::Handle)
        self.Stop();
      else
        host.gameObject().SetActive(false);
      co_await EndsAtOnce(log);
      log.push_back("after child");
      co_await WaitUntil{[] { return true; }};
      log.push_back("after true wait");
      co_await NextFrame{};
      log.push_back("never");
    };
    self = host.StartCoroutine(r());
    h.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "after child", "after true wait"}))
        << (how == How::Handle ? "stopped by its handle" : "its object hidden");
    EXPECT_FALSE(self.IsRunning());
  }
}

TEST_F(RoutineTest, AChildThatThrowsStillStopsItsParent) {
  auto& host = MakeHost("Thrower");
  auto child = []() -> Routine {
    throw std::runtime_error("boom");
    // Not reached, but needed: without it the lambda would be an ordinary function and would throw
    // when called, not when the parent awaits it.
    co_return;
  };
  auto r = [&]() -> Routine {
    co_await child();
    log.push_back("parent went on");
  };
  auto handle = host.StartCoroutine(r());
  // The failure happens inside StartCoroutine, before any frame. The parent's line after the await
  // is missing, and child and parent together produce one error.
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(h.CountLogs(LogType::Error), 1);
}

TEST_F(RoutineTest, RoutinesResumeInStartOrderOncePerPhase) {
  auto& host = MakeHost();
  // The name is taken by value so that the coroutine frame keeps its own copy; the temporary
  // strings passed in are gone by the first resume.
  auto r = [&](std::string name) -> Routine {
    for (int i = 0; i < 2; ++i) {
      co_await NextFrame{};
      log.push_back(name);
    }
  };
  host.StartCoroutine(r("a"));
  host.StartCoroutine(r("b"));
  h.Step();
  // A routine that waits again while being resumed is not resumed twice in one phase, so the
  // loop's second turn does not show up here.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(RoutineTest, DelayHelpers) {
  auto& host = MakeHost();
  int frames = 0;
  bool inside = false;
  // Zero frames means the action runs within the call itself.
  Delay::AfterFrames(host, 0, [&] { inside = true; });
  EXPECT_TRUE(inside);
  // Called during Update with 2: the end of the next frame.
  class Caller : public Component {
   public:
    int* hit;
    bool once = false;
    void Update() override {
      if (once) return;
      once = true;
      // The pointer is copied into the action, so it does not need to reach back into the
      // component when it runs.
      Delay::AfterFrames(*this, 2, [h = hit] { *h = Time::frameCount(); });
    }
  };
  auto& caller = GameObject::Create("C")->AddComponent<Caller>();
  caller.hit = &frames;
  h.Step();
  int first = Time::frameCount();
  EXPECT_EQ(frames, 0);
  h.Step();
  EXPECT_EQ(frames, first + 1);

  bool fired = false;
  Delay::AfterSeconds(host, 0.5f, [&] { fired = true; });
  h.SetTimeScale(0);
  // Two seconds of frames at time scale 0 add nothing to the delay; the 0.6 s at scale 1 then
  // cover the 0.5 s asked for.
  h.StepSeconds(2);
  EXPECT_FALSE(fired);
  h.SetTimeScale(1);
  h.StepSeconds(0.6);
  EXPECT_TRUE(fired);
}

}  // namespace

namespace engine {
namespace {

// Conditions that own memory (a shared pointer captured by value), named before the wait as the
// compiler needs, the way game code waits for an effect or a load to finish.
Routine WaitOnShared(std::shared_ptr<int> state, int& done) {
  auto started = [state] { return *state > 0; };
  co_await WaitUntil{started};
  auto unfinished = [state] { return *state < 2; };
  co_await WaitWhile{unfinished};
  done = 1;
}

TEST_F(RoutineTest, InlineConditionsThatOwnMemorySurviveTheWait) {
  auto go = GameObject::Create("Host");
  auto& host = go->AddComponent<Host>();
  auto state = std::make_shared<int>(0);
  int done = 0;
  host.StartCoroutine(WaitOnShared(state, done));
  // At 0 the routine stays in the first wait. At 1 it passes that one but is held by the second,
  // as 1 is below 2. At 2 it finishes.
  h.Step(2);
  *state = 1;
  h.Step(2);
  EXPECT_EQ(done, 0);
  *state = 2;
  h.Step(2);
  EXPECT_EQ(done, 1);
  // The parameter and both conditions held copies of the pointer. A count of 1 shows that the
  // frame and its waits were destroyed when the routine ended.
  EXPECT_EQ(state.use_count(), 1);  // the routine let go of its copies
}

}  // namespace
}  // namespace engine
