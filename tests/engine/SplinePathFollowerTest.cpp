/*
 * Runs a follower along a straight two-vertex path and checks when it arrives, where it stands and
 * how often its end event fires. Walk builds the scene and counts the end events. Each test
 * adjusts the time scale, the end rule or the path on it, calls Play, then steps frames and reads
 * the follower back.
 */
#include "engine/spatial/SplinePathFollower.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Members initialise in declaration order, so the harness is up before the two objects are
// created.
struct Walk {
  Harness h;
  SplinePath& path = GameObject::Create("Path")->AddComponent<SplinePath>();
  SplinePathFollower& follower = GameObject::Create("Walker")->AddComponent<SplinePathFollower>();
  int ends = 0;

  explicit Walk(float pathLength) {
    path.vertices = {{0, 0, 0}, {pathLength, 0, 0}};
    follower.path = &path;
    follower.speed = 0.5f;
    // The listener holds this Walk's address, so a Walk must stay where it was built.
    follower.onEnd.AddListener([this] { ++ends; });
  }
  // Frames stepped until the end event, at most `limit`.
  int FramesToEnd(int limit = 1000) {
    for (int f = 1; f <= limit; ++f) {
      h.Step();
      // The count is not reset here: an end counted before the call would make this return 1.
      if (ends > 0) return f;
    }
    return -1;
  }
};

}  // namespace

TEST(SplinePathFollowerTest, ArrivesAfterOneOverSpeedSecondsOfScaledTime) {
  struct Case {
    float length, timeScale;
    // Speed is in path lengths a second: 1 / 0.5 is 2 seconds, 120 frames, whatever the length,
    // and half the time scale doubles that.
    int frames;   // at 60 frames a second
  } cases[] = {{1, 1, 120}, {250, 1, 120}, {1, 0.5f, 240}, {250, 0.5f, 240}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "length " << c.length << " scale " << c.timeScale);
    Walk w(c.length);
    w.h.SetTimeScale(c.timeScale);
    w.h.Step();   // the scale applies from this frame on
    w.follower.Play();
    EXPECT_EQ(w.FramesToEnd(), c.frames);
    EXPECT_FALSE(w.follower.isPlaying());
    EXPECT_FLOAT_EQ(w.follower.transform().position().x, c.length);
    w.h.Step(30);
    EXPECT_EQ(w.ends, 1);
  }
}

TEST(SplinePathFollowerTest, MovesAlongThePathAndStopsWithoutAnEnd) {
  Walk w(10);
  w.follower.Play();
  EXPECT_FLOAT_EQ(w.follower.transform().position().x, 0);
  w.h.Step(60);   // one second: half the path
  EXPECT_NEAR(w.follower.ratio(), 0.5f, 1e-5f);
  EXPECT_NEAR(w.follower.transform().position().x, 5, 1e-4f);
  w.follower.Stop();
  w.h.Step(120);
  EXPECT_NEAR(w.follower.transform().position().x, 5, 1e-4f);
  EXPECT_EQ(w.ends, 0);
  // Started again, it runs again and ends once more.
  w.follower.Play(0.5f);
  // Play(0.5f) starts half way, leaving 0.5 / 0.5 = 1 second.
  EXPECT_EQ(w.FramesToEnd(), 60);
  EXPECT_EQ(w.ends, 1);
}

TEST(SplinePathFollowerTest, ScaleZeroHoldsAndAMissingPathStandsStill) {
  Walk w(10);
  w.h.SetTimeScale(0);
  w.h.Step();
  w.follower.Play();
  w.h.Step(300);
  EXPECT_FLOAT_EQ(w.follower.ratio(), 0);
  EXPECT_EQ(w.ends, 0);

  Walk lost(10);
  lost.follower.path = nullptr;
  lost.follower.transform().position({7, 7, 0});
  lost.follower.Play();
  lost.h.Step(300);
  EXPECT_FLOAT_EQ(lost.follower.transform().position().x, 7);
  EXPECT_EQ(lost.ends, 0);
}

TEST(SplinePathFollowerTest, LoopingRunsNeverEnd) {
  Walk w(8);
  w.follower.endRule = PathEndRule::Loop;
  w.follower.Play();
  w.h.Step(150);   // 1.25 runs
  EXPECT_EQ(w.ends, 0);
  EXPECT_TRUE(w.follower.isPlaying());
  // The wrap leaves a quarter of the length of 8.
  EXPECT_NEAR(w.follower.transform().position().x, 2, 1e-3f);
}
