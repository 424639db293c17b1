/*
 * Checks the playback clock of a skeleton graphic through the entries that SetAnimation returns. A
 * test starts an animation on a track, steps frames and reads the entry's time, its completion
 * flag and its Complete event. The scene supplies animation names with their lengths, so expected
 * completions follow from length times 60 frames, adjusted by the time scales. The last test waits
 * on an entry from a coroutine, where the order of phases within a frame matters.
 */
#include "engine/ui/SkeletonGraphic.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "tests/engine/UiTestScene.h"

using namespace uitest;
using engine::testing::Harness;

namespace {

struct CoinScene {
  Harness h;
  Canvas& canvas = MakeCanvas("C", "Page", 0);
  SkeletonGraphic& skeleton = MakeGraphic<SkeletonGraphic>("Coin", canvas);
  // Lengths in seconds: at 1/60 s a frame these take 90 and 30 frames. Names not listed here count
  // as unknown.
  CoinScene() { skeleton.animations = {{"Coin_Show", 1.5f}, {"Idle", 0.5f}}; }
};

// Frames of 1/60 s stepped until the entry completes, at most `limit`.
int FramesToComplete(Harness& h, const TrackEntry& e, int limit = 1000) {
  for (int f = 1; f <= limit; ++f) {
    h.Step();
    if (e.IsComplete()) return f;
  }
  return -1;
}

}  // namespace

TEST(SkeletonGraphicTest, OneShotAnimationCompletesOnceAtItsLength) {
  CoinScene s;
  auto e = s.skeleton.SetAnimation(0, "Coin_Show", false);
  ASSERT_NE(e, nullptr);
  int completions = 0;
  e->Complete.AddListener([&] { ++completions; });
  EXPECT_EQ(FramesToComplete(s.h, *e), 90);   // 1.5 s
  EXPECT_NEAR(e->trackTime(), 1.5f, 1e-4f);
  // A finished one-shot stays complete and does not raise the event a second time.
  s.h.Step(200);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(e->IsComplete());
}

TEST(SkeletonGraphicTest, LoopingCompletesEveryLoop) {
  CoinScene s;
  auto e = s.skeleton.SetAnimation(1, "Idle", true);
  int completions = 0;
  e->Complete.AddListener([&] { ++completions; });
  // A loop lasts 30 frames, so frame 29 is the last one before the first completion, and frame 90
  // brings the third.
  s.h.Step(29);
  EXPECT_EQ(completions, 0);
  s.h.Step(1);
  EXPECT_EQ(completions, 1);
  s.h.Step(60);
  EXPECT_EQ(completions, 3);
  // One long frame passing two loop ends raises both.
  s.h.StepWith(1.0);
  EXPECT_EQ(completions, 5);
}

TEST(SkeletonGraphicTest, ClockFollowsTimeScaleAndItsOwnSettings) {
  struct Case {
    const char* name;
    float gameScale, ownScale;
    bool unscaled;
    int frames;   // to complete 1.5 s, -1: never
  } cases[] = {
      {"scaled at half speed", 0.5f, 1, false, 180},
      {"own scale doubles", 1, 2, false, 45},
      {"unscaled while paused", 0, 1, true, 90},
      {"scaled while paused", 0, 1, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoinScene s;
    s.h.SetTimeScale(c.gameScale);
    // This frame passes before the animation is set, so it is not part of the count.
    s.h.Step();
    s.skeleton.timeScale = c.ownScale;
    s.skeleton.unscaledTime = c.unscaled;
    auto e = s.skeleton.SetAnimation(0, "Coin_Show", false);
    // At half speed 1.5 s takes 180 frames and at double speed 45. The limit of 400 lies well
    // above both, so -1 means the clock stood still.
    EXPECT_EQ(FramesToComplete(s.h, *e, 400), c.frames);
  }
}

TEST(SkeletonGraphicTest, ReplacingAndUnknownNames) {
  CoinScene s;
  auto first = s.skeleton.SetAnimation(0, "Coin_Show", false);
  s.h.Step(30);
  auto second = s.skeleton.SetAnimation(0, "Idle", false);
  EXPECT_EQ(s.skeleton.GetCurrent(0), second);
  // The first entry had 1 s left, so these 2 s would have completed it had it kept running.
  s.h.Step(120);
  EXPECT_FALSE(first->IsComplete());   // replaced: it no longer advances
  EXPECT_TRUE(second->IsComplete());

  EXPECT_EQ(s.skeleton.SetAnimation(0, "Coin_Hide", false), nullptr);
  EXPECT_EQ(s.skeleton.GetCurrent(0), second);   // the track keeps what it played
  // A negative track is refused like an unknown name, with null and a warning, which makes two
  // warnings in total.
  EXPECT_EQ(s.skeleton.SetAnimation(-1, "Idle", false), nullptr);
  EXPECT_EQ(s.h.CountLogs(LogType::Warning), 2);
  EXPECT_EQ(s.h.CountLogs(LogType::Error), 0);
}

TEST(SkeletonGraphicTest, StandsStillWhileDisabledOrHidden) {
  CoinScene s;
  auto e = s.skeleton.SetAnimation(0, "Coin_Show", false);
  s.h.Step(30);
  s.skeleton.enabled(false);
  s.h.Step(120);
  EXPECT_NEAR(e->trackTime(), 0.5f, 1e-4f);
  s.skeleton.enabled(true);
  s.skeleton.gameObject().SetActive(false);
  s.h.Step(120);
  EXPECT_NEAR(e->trackTime(), 0.5f, 1e-4f);
  s.skeleton.gameObject().SetActive(true);
  // 0.5 s had been played before the pauses, so the remaining 1 s takes 60 frames.
  EXPECT_EQ(FramesToComplete(s.h, *e), 60);
}

TEST(SkeletonGraphicTest, ARoutineWaitsForTheEnd) {
  CoinScene s;
  bool hidden = false;
  // An empty component whose sole purpose is to run the coroutine.
  struct Runner : Component {};
  Runner& runner = s.skeleton.gameObject().AddComponent<Runner>();
  // Takes pointers as parameters because these are copied into the coroutine's frame, while
  // captures would stay in the lambda object.
  auto show = [](SkeletonGraphic* sk, bool* done) -> Routine {
    // An unknown name gives null; the condition then holds at once, so the wait neither
    // dereferences it nor lasts forever.
    auto e = sk->SetAnimation(0, "Coin_Show", false);
    // Named first: GCC 12 destroys a temporary with owning captures twice in co_await.
    auto ended = [e] { return !e || e->IsComplete(); };
    co_await WaitUntil{ended};
    *done = true;
  };
  runner.StartCoroutine(show(&s.skeleton, &hidden));
  s.h.Step(90);
  // Completed in the animation pass of frame 90; the routine sees it in the next routine phase.
  EXPECT_FALSE(hidden);
  s.h.Step();
  EXPECT_TRUE(hidden);
}
