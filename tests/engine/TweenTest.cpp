/*
 * Tests the tween core without an engine: timing, easing, loops, callbacks, killing, sequences and
 * animation curves. The fixture plays the part of the frame loop, as Step advances the shared
 * clocks and then ticks all tweens once. Tweens read and write local variables through small
 * getter and setter lambdas, so results can be checked after any frame. Many tests begin with a
 * frame of zero length, which lets a tween start and read its start value without using up any
 * time. The ease and curve tests at the end call the evaluation functions directly and need no
 * clock, apart from one that runs a curve as an ease.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/system/Vector2.h"
#include "engine/system/Vector3.h"
#include "engine/time/TimeState.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRunner.h"

namespace engine::tween {
namespace {

// Drives the tween phase on its own, frame by frame.
class TweenTest : public ::testing::Test {
 protected:
  // The clocks are global state shared by all tests, so each test begins at frame 0 and time 0
  // with the default time scale.
  void SetUp() override { engine::detail::Clocks() = {}; }
  void TearDown() override {
    // Tweens hold references to locals of the test body, which no longer exist here. Dropping them
    // all keeps a leftover tween from being ticked by the next test.
    detail::ResetTweens();
    engine::detail::Clocks() = {};
  }
  // Advances the clocks before the tick, so tweens and their callbacks see the time of the current
  // frame. Scaled time uses the timeScale in force at that moment, while unscaled time takes dt as
  // it is.
  void Step(int frames = 1, float dt = 1.0f / 60) {
    for (int i = 0; i < frames; ++i) {
      auto& c = engine::detail::Clocks();
      c.frameCount += 1;
      c.unscaledDeltaTime = dt;
      c.deltaTime = dt * c.timeScale;
      c.time += c.deltaTime;
      c.unscaledTime += dt;
      detail::TickTweens();
    }
  }
  // Both lambdas keep a reference to v, so v must live as long as the tween does. The start value
  // is not passed in: the tween gets it through the getter.
  Tween FloatTo(float& v, float end, float duration) {
    return To<float>([&v] { return v; }, [&v](float x) { v = x; }, end, duration);
  }
};

TEST_F(TweenTest, OutQuadIsTheDefaultAndReadsThreeQuartersAtHalfTime) {
  float v = 0;
  FloatTo(v, 10, 1);
  Step(1, 0);  // start-up frame
  EXPECT_FLOAT_EQ(v, 0);
  Step(2, 0.25f);
  // OutQuad is 1 - (1 - t)^2, so t = 0.5 gives 0.75 of the way to 10.
  EXPECT_FLOAT_EQ(v, 7.5f);
  Step(2, 0.25f);
  EXPECT_FLOAT_EQ(v, 10);
}

TEST_F(TweenTest, CompletesInTheFrameItsDurationHasPassed) {
  float v = 0;
  int completed = 0;
  int frame = 0;
  FloatTo(v, 1, 1).SetEase(Ease::Linear).OnComplete([&] {
    ++completed;
    frame = engine::detail::Clocks().frameCount;
  });
  // Sixty float steps of 1/60 need not add up to exactly 1, yet the end must fall in frame 60 and
  // not one frame later.
  Step(60);  // created at frame 0: 60 frames of 1/60 s end it in frame 60
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(frame, 60);
  EXPECT_FLOAT_EQ(v, 1);
  // Further frames show that a finished tween does not complete a second time.
  Step(10);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, StartValueIsReadAtStartUpAfterTheDelay) {
  float v = 0;
  FloatTo(v, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  Step(1, 0.25f);
  v = 4;  // changed during the delay: the tween starts from here
  // The second quarter uses up the 0.5 s delay, so the tween starts in this frame and reads 4.
  // Half a second later it is halfway from 4 to 10, at 7.
  Step(1, 0.25f);
  EXPECT_FLOAT_EQ(v, 4);
  Step(1, 0.5f);
  EXPECT_FLOAT_EQ(v, 7);
}

TEST_F(TweenTest, RelativeAndFrom) {
  float a = 2, b = 2;
  // Relative adds the end value to the start, so a runs from 2 to 2 + 3 = 5. From swaps the ends,
  // so b runs from 10 back to the 2 it held.
  FloatTo(a, 3, 1).SetRelative().SetEase(Ease::Linear);
  FloatTo(b, 10, 1).From().SetEase(Ease::Linear);
  Step(1, 0);
  EXPECT_FLOAT_EQ(b, 10);  // jumps to the given value at start-up
  Step(4, 0.25f);
  EXPECT_FLOAT_EQ(a, 5);
  EXPECT_FLOAT_EQ(b, 2);
}

TEST_F(TweenTest, LoopTypes) {
  struct Case { LoopType type; int loops; float after; float expected; };
  // Incremental starts each loop where the last one ended: after 2.5 loops of 10 the value is 20 +
  // 5 = 25. Restart begins again at 0, and an odd number of Yoyo loops ends at the far side.
  const Case cases[] = {
      {LoopType::Yoyo, 2, 2.0f, 0},           // there and back
      {LoopType::Yoyo, 2, 1.5f, 5},           // halfway back
      {LoopType::Yoyo, 3, 3.0f, 10},
      {LoopType::Restart, 2, 1.5f, 5},
      {LoopType::Restart, 2, 2.0f, 10},
      {LoopType::Incremental, 3, 2.5f, 25},
      {LoopType::Incremental, 3, 3.0f, 30},
  };
  for (const auto& c : cases) {
    float v = 0;
    FloatTo(v, 10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    Step(1, 0);
    // The times in the table are multiples of 0.25, so the division gives a whole number of frames
    // with nothing cut off.
    Step(static_cast<int>(c.after / 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(v, c.expected) << "loop type " << static_cast<int>(c.type) << " after " << c.after;
    // The tween refers to v, which ends with this pass, and cases such as 1.5 s of two loops leave
    // it unfinished. It has to be dropped before the next pass.
    detail::ResetTweens();
  }
}

TEST_F(TweenTest, CallbackOrderAtTheEnd) {
  float v = 0;
  std::vector<std::string> log;
  FloatTo(v, 1, 0.5f)
      .SetLoops(2)
      .OnStart([&] { log.push_back("start"); })
      .OnStepComplete([&] { log.push_back("step"); })
      .OnComplete([&] { log.push_back("complete:" + std::to_string(v)); })
      .OnKill([&] { log.push_back("kill"); });
  Step(1, 0);
  Step(4, 0.25f);
  // The last loop reports its step before the completion, and the kill comes after both. The
  // logged value shows that v already holds the end value when OnComplete runs.
  EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "step", "complete:1.000000", "kill"}));
}

TEST_F(TweenTest, ScaledStandsStillAtTimeScaleZeroUnscaledGoesOn) {
  float scaled = 0, unscaled = 0;
  FloatTo(scaled, 1, 1).SetEase(Ease::Linear);
  FloatTo(unscaled, 1, 1).SetEase(Ease::Linear).SetUnscaled();
  Step(1, 0.25f);
  // The first frame counted for both tweens. From here scaled frames have length zero, so one
  // stays at 0.25 while the other gains two more quarters.
  engine::detail::Clocks().timeScale = 0;
  Step(2, 0.25f);
  EXPECT_FLOAT_EQ(scaled, 0.25f);
  EXPECT_FLOAT_EQ(unscaled, 0.75f);
}

TEST_F(TweenTest, KillWithCompleteSetsTheEndAndRunsCompletion) {
  float v = 0;
  int completed = 0, killed = 0;
  Tween t = FloatTo(v, 10, 1).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
  Step(2, 0.1f);
  // Everything happens inside the call: the end value is written and both callbacks run without
  // another tick.
  t.Kill(true);
  EXPECT_FLOAT_EQ(v, 10);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(t.IsActive());

  float w = 0;
  completed = 0;
  Tween u = FloatTo(w, 10, 1).OnComplete([&] { ++completed; });
  Step(2, 0.1f);
  // Without the argument the value stays where it was. The two seconds that follow would have been
  // enough to finish the tween had it still been alive.
  u.Kill();
  Step(20, 0.1f);
  EXPECT_EQ(completed, 0);
  EXPECT_LT(w, 10);
}

TEST_F(TweenTest, KillInsideOwnCallbackStopsAtOnce) {
  float v = 0;
  int updates = 0;
  // The handle is declared before the tween is built, so that the callback can capture it and kill
  // the tween it belongs to.
  Tween t;
  t = FloatTo(v, 10, 1).OnUpdate([&] {
    if (++updates == 3) t.Kill();
  });
  Step(10, 0.05f);
  // The kill takes effect in the middle of the tick, so no fourth update follows although seven
  // more frames run.
  EXPECT_EQ(updates, 3);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, PauseRestartRewindAndNoAutoKill) {
  float v = 0;
  // Without auto kill the tween stays active after its end, and can be complete and active at
  // once.
  Tween t = FloatTo(v, 10, 1).SetEase(Ease::Linear).SetAutoKill(false);
  Step(1, 0);
  Step(2, 0.25f);
  t.Pause();
  Step(4, 0.25f);
  EXPECT_FLOAT_EQ(v, 5);
  t.Play();
  // Half a second remained at the pause, and 0.75 s finishes it. Had the paused second counted,
  // the value would have passed 5 earlier.
  Step(3, 0.25f);
  EXPECT_FLOAT_EQ(v, 10);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  v = 100;  // a restart goes back to the start value read at start-up
  t.Restart();
  // Restart writes the start value at once, before any frame runs.
  EXPECT_FLOAT_EQ(v, 0);
  Step(2, 0.25f);
  EXPECT_FLOAT_EQ(v, 5);
  t.Rewind();
  EXPECT_FLOAT_EQ(v, 0);
  // Rewind also stops the tween, so time passes without effect until it is played again. Restart,
  // in contrast, goes on playing.
  Step(4, 0.25f);
  EXPECT_FLOAT_EQ(v, 0);
  EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenTest, ZeroDurationCompletesAtStartUp) {
  float v = 0;
  int completed = 0;
  FloatTo(v, 3, 0).OnComplete([&] { ++completed; });
  // One frame is enough: the tween starts, writes its end value and completes in the same tick.
  Step(1);
  EXPECT_FLOAT_EQ(v, 3);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillById) {
  float a = 0, b = 0, c = 0;
  FloatTo(a, 1, 1).SetId("text");
  FloatTo(b, 1, 1).SetId("text");
  FloatTo(c, 1, 1).SetId("other");
  EXPECT_TRUE(IsTweening("text"));
  // Kills all tweens that share the id and returns how many there were. They had not been ticked
  // yet, so a keeps its 0.
  EXPECT_EQ(Kill("text"), 2);
  EXPECT_FALSE(IsTweening("text"));
  EXPECT_TRUE(IsTweening("other"));
  // Seventy frames are about 1.17 s, enough for the tween with the other id to finish.
  Step(70);
  EXPECT_FLOAT_EQ(a, 0);
  EXPECT_FLOAT_EQ(c, 1);
}

TEST_F(TweenTest, WholeNumbersRoundHalfToEven) {
  int64_t a = 0, b = 0;
  To<int64_t>([&] { return a; }, [&](int64_t x) { a = x; }, 5, 1).SetEase(Ease::Linear);
  To<int64_t>([&] { return b; }, [&](int64_t x) { b = x; }, 7, 1).SetEase(Ease::Linear);
  Step(1, 0);
  Step(1, 0.5f);
  EXPECT_EQ(a, 2);  // 2.5 rounds to 2
  EXPECT_EQ(b, 4);  // 3.5 rounds to 4
}

// a + (b - a) x 1 misses b in float for about one pair in ten; the last step and Complete()
// assign the end value itself, whatever the ease, and a yoyo ends exactly on its start.
TEST_F(TweenTest, TheLastStepAndCompleteLandExactlyOnTheEndValue) {
  struct Case {
    float start, end;
    Ease ease;
  };
  // The pairs mix large starts with small decimal ends, and the eases include ones that overshoot,
  // where an end computed by interpolation could be slightly off.
  const Case cases[] = {{5, 0.1f, Ease::Linear},      {360, 0.33f, Ease::OutQuad},
                        {1920, -0.3f, Ease::InBack},  {5, 0.1f, Ease::OutBounce},
                        {-7.7f, 3.3f, Ease::OutElastic}};
  for (const Case& c : cases) {
    // Three ways to reach an end: running out the duration, jumping there with Complete() early in
    // a long tween, and returning to the start by a yoyo.
    float ran = c.start, completed = c.start, yoyo = c.start;
    FloatTo(ran, c.end, 0.5f).SetEase(c.ease);
    Tween jump = FloatTo(completed, c.end, 10).SetEase(c.ease);
    FloatTo(yoyo, c.end, 0.25f).SetEase(c.ease).SetLoops(2, LoopType::Yoyo);
    Step(1, 0);
    Step(1, 0.1f);
    jump.Complete();
    Step(10, 0.1f);
    // EXPECT_EQ demands the exact float here, since EXPECT_FLOAT_EQ would accept a neighbouring
    // value and hide the error this test is after.
    EXPECT_EQ(ran, c.end) << c.start << " -> " << c.end;
    EXPECT_EQ(completed, c.end) << c.start << " -> " << c.end << " by Complete()";
    EXPECT_EQ(yoyo, c.start) << c.start << " -> " << c.end << " and back";
  }
  Vector2 p(1920, 5);
  To<Vector2>([&] { return p; }, [&](Vector2 v) { p = v; }, Vector2(-0.3f, 0.1f), 0.5f);
  Vector3 q(1920, 5, 360);
  Tween move = To<Vector3>([&] { return q; }, [&](Vector3 v) { q = v; }, Vector3(-0.3f, 0.1f, 0.33f), 5);
  Step(1, 0);
  move.Complete();
  Step(40);
  // Compares the components one by one, because operator== on vectors allows a small tolerance.
  EXPECT_TRUE(p.x == -0.3f && p.y == 0.1f) << p.x << ", " << p.y;
  EXPECT_TRUE(q.x == -0.3f && q.y == 0.1f && q.z == 0.33f) << q.x << ", " << q.y << ", " << q.z;
}

// Whole numbers beyond 2^53 (a double's exact range) keep every digit, on the way and at the end.
TEST_F(TweenTest, WholeNumberTweensStayExactBeyondTwoToThe53) {
  const int64_t big = (int64_t{1} << 53) + 1;   // not a double
  // From -huge to huge is a distance of 2^64 - 6, which fits an unsigned 64-bit number but not a
  // signed one.
  const int64_t huge = INT64_MAX - 2;
  int64_t a = big, b = -huge, c = 0;
  To<int64_t>([&] { return a; }, [&](int64_t x) { a = x; }, big + 1000, 1).SetEase(Ease::Linear);
  To<int64_t>([&] { return b; }, [&](int64_t x) { b = x; }, huge, 1).SetEase(Ease::Linear);
  To<int64_t>([&] { return c; }, [&](int64_t x) { c = x; }, big + 2, 1).SetEase(Ease::Linear);
  Step(1, 0);
  Step(1, 0.5f);
  // The halfway value keeps its last digit. Going through a double would lose it, because big is
  // odd and lies above 2^53.
  EXPECT_EQ(a, big + 500);
  EXPECT_EQ(b, 0);       // the span (almost 2^64) does not overflow
  EXPECT_EQ(c, (int64_t{1} << 52) + 2);  // half of 2^53 + 3 is ...497.5: half to even, ...498
  Step(1, 0.5f);
  EXPECT_EQ(a, big + 1000);
  EXPECT_EQ(b, huge);
  EXPECT_EQ(c, big + 2);
}

TEST_F(TweenTest, SequenceCallbackAfterAppendJoinInterval) {
  float a = 0, b = 0;
  int calls = 0;
  double at = 0;
  // On the timeline Join starts b together with a at 0, both end at 0.5, the interval lasts until
  // 0.7 and the callback sits there.
  MakeSequence()
      .Append(FloatTo(a, 1, 0.5f))
      .Join(FloatTo(b, 1, 0.5f))
      .AppendInterval(0.2f)
      .AppendCallback([&] {
        ++calls;
        at = engine::detail::Clocks().time;
      });
  Step(1, 0);
  // Stops at 0.6 s, when the tweens are done but the interval is still running, so the callback
  // must not have fired.
  Step(6, 0.1f);
  EXPECT_EQ(calls, 0);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 1);
  Step(1, 0.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(at, 0.7, 1e-6);
  Step(10, 0.1f);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, SequenceMovesStartWhereThePreviousEnded) {
  float v = 0;
  MakeSequence()
      .Append(FloatTo(v, 10, 1).SetEase(Ease::Linear))
      .Append(FloatTo(v, 20, 1).SetEase(Ease::Linear));
  Step(1, 0);
  Step(3, 0.5f);
  // At 1.5 s the second tween is halfway from 10 to 20. It read its start when its turn came; a
  // start of 0 read at creation would give 10.
  EXPECT_FLOAT_EQ(v, 15);
  Step(1, 0.5f);
  EXPECT_FLOAT_EQ(v, 20);
}

TEST_F(TweenTest, KillingASequenceStopsItsChildren) {
  float a = 0;
  int childKilled = 0, childCompleted = 0;
  Sequence s = MakeSequence();
  s.Append(FloatTo(a, 10, 1).OnKill([&] { ++childKilled; }).OnComplete([&] { ++childCompleted; }));
  Step(1, 0);
  Step(1, 0.25f);
  float seen = a;
  // The kill reaches the child tween, whose OnKill runs while its OnComplete does not, and the
  // value stays as last seen.
  s.Kill();
  Step(10, 0.25f);
  EXPECT_FLOAT_EQ(a, seen);
  EXPECT_EQ(childKilled, 1);
  EXPECT_EQ(childCompleted, 0);
}

TEST_F(TweenTest, SequenceRestartLoopsReplayChildrenAndCallbacks) {
  float v = 0;
  int calls = 0;
  MakeSequence()
      .Append(FloatTo(v, 10, 1).SetEase(Ease::Linear))
      .AppendCallback([&] { ++calls; })
      .SetLoops(2);
  Step(1, 0);
  Step(3, 0.5f);
  // At 1.5 s the first loop has fired its callback once, and the second loop has reset the child
  // and brought it halfway, to 5.
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(v, 5);
  Step(1, 0.5f);
  EXPECT_EQ(calls, 2);
  EXPECT_FLOAT_EQ(v, 10);
}

TEST_F(TweenTest, SequenceYoyoReturnsToTheStart) {
  float v = 0;
  MakeSequence().Append(FloatTo(v, 10, 1).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
  // With two loops of one second, 1.5 s is halfway back at 5 and 2 s is the start again. The
  // sequence plays its child in reverse to get there.
  Step(1, 0);
  Step(3, 0.5f);
  EXPECT_FLOAT_EQ(v, 5);
  Step(1, 0.5f);
  EXPECT_FLOAT_EQ(v, 0);
}

TEST_F(TweenTest, SequenceRefusesStartedOrEndlessTweens) {
  float v = 0, w = 0;
  // An endless tween has no length, so a sequence could not place anything after it. Append leaves
  // it out and the duration stays 0.
  Tween endless = FloatTo(v, 1, 1).SetLoops(-1);
  Sequence s = MakeSequence();
  s.Append(endless);
  EXPECT_FLOAT_EQ(s.Duration(), 0);
  Tween nested = FloatTo(w, 1, 1);
  s.Append(nested);
  Sequence other = MakeSequence();
  // A tween belongs to one sequence at most. The first keeps it with its length of 1, and the
  // second stays empty.
  other.Append(nested);  // already nested
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  EXPECT_FLOAT_EQ(other.Duration(), 0);
}

TEST_F(TweenTest, PrependInsertAndNestedSequences) {
  std::vector<std::string> log;
  // Builds a callback that keeps its own copy of the text, since the parameter is gone by the time
  // it runs, and a reference to the shared log.
  auto mark = [&](std::string s) { return [&log, s] { log.push_back(s); }; };
  Sequence inner = MakeSequence();
  inner.AppendInterval(0.5f).AppendCallback(mark("inner"));
  Sequence outer = MakeSequence();
  // PrependInterval moves all that is already there by 0.5: a goes from 0 to 0.5, b from 0.25 to
  // 0.75, and the end of inner from 0.5 to 1. The total is 1.
  outer.AppendCallback(mark("a")).Append(inner).InsertCallback(0.25f, mark("b")).PrependInterval(0.5f);
  EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
  Step(1, 0);
  EXPECT_TRUE(log.empty());
  Step(2, 0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  Step(1, 0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  Step(1, 0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "inner"}));
}

TEST(EaseTest, EndsAndKnownValues) {
  // Walks the enum by number, so the eases between Linear and InOutBounce are covered without
  // being named. Whatever an ease does in between, it has to start at 0 and end at 1.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-6) << e;
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-6) << e;
  }
  // Unset behaves like OutQuad, which gives 0.75 at half time. InQuart is 0.5^4 = 0.0625, and
  // InOutQuad in its first half is 2 x 0.25^2 = 0.125.
  EXPECT_FLOAT_EQ(Evaluate(Ease::Unset, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InQuart, 0.5f), 0.0625f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
  EXPECT_NEAR(Evaluate(Ease::OutBounce, 0.5f), 0.765625f, 1e-6);
  EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0);         // the back ease dips below the start
  EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1);     // and elastic overshoots the end
  EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 2), 1);      // clamped
}

TEST(AnimationCurveTest, HermiteThroughKeys) {
  AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 2);
  EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 0.5f);
  // Outside the range of its keys a curve holds the value of the nearest key and does not go on
  // along the slope.
  EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(line.Evaluate(3), 2);
  AnimationCurve flat = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
  // With flat tangents the curve is 3t^2 - 2t^3, which at 0.25 is 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6);
  AnimationCurve step{{0, 1, 0, INFINITY}, {1, 5, 0, 0}};
  EXPECT_FLOAT_EQ(step.Evaluate(0.9f), 1);  // an infinite tangent holds
  AnimationCurve over{{0, 0, 0, 4}, {1, 1, 4, 0}};
  EXPECT_GT(over.Evaluate(0.5f) + over.Evaluate(0.3f), 0);  // defined between keys
  // A curve without keys evaluates to 0.
  EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(0.5f), 0);
}

TEST_F(TweenTest, CurveEaseMapsOntoTheCurvesTimeRange) {
  float v = 0;
  // The curve's keys span 0 to 2, while a tween's progress spans 0 to 1. Half the progress is
  // looked up at time 1, where the curve reads 0.5, so v is 5. Using the progress as the time
  // would read 0.25 and give 2.5.
  FloatTo(v, 10, 1).SetEase(AnimationCurve::Linear(0, 0, 2, 1));
  Step(1, 0);
  Step(1, 0.5f);
  EXPECT_FLOAT_EQ(v, 5);
}

}  // namespace
}  // namespace engine::tween
