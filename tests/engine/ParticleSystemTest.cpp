/*
 * Checks how long a particle system counts as playing, emitting or stopped, by ticking an engine
 * in steps of 0.25 s. Make sets duration, lifetime and looping while the object is inactive, so
 * that the play on activation already uses them.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  void Step(int frames, double dt = 0.25) {
    for (int i = 0; i < frames; ++i) engine.Tick(dt);
  }
  ParticleSystem& Make(const char* name, float duration, float lifetime, bool loop = false) {
    auto go = GameObject::Create(name);
    go->SetActive(false);
    auto& p = go->AddComponent<ParticleSystem>();
    p.main.duration = duration;
    p.main.startLifetime = lifetime;
    p.main.loop = loop;
    go->SetActive(true);  // plays on awake each time it becomes active
    return p;
  }
  Engine engine{EngineConfig{}};
};

TEST_F(ParticleSystemTest, OneShotStopsAfterDurationAndLifetime) {
  // With lifetime 0 nothing outlasts the duration: still playing after 3 steps (0.75 s), stopped
  // after the fourth (1 s).
  ParticleSystem& burst = Make("Burst", 1, 0);
  EXPECT_TRUE(burst.isPlaying());
  Step(3);
  EXPECT_TRUE(burst.isPlaying());
  Step(1);  // 1 s
  EXPECT_FALSE(burst.isPlaying());
  EXPECT_TRUE(burst.isStopped());

  // One second of emission plus one of lifetime: emission ends at step 4, playing at step 8.
  ParticleSystem& sparkle = Make("Sparkle", 1, 1);
  Step(4);
  EXPECT_TRUE(sparkle.isPlaying());  // the last particles still live
  EXPECT_FALSE(sparkle.isEmitting());
  Step(4);
  EXPECT_FALSE(sparkle.isPlaying());
}

TEST_F(ParticleSystemTest, PlayStopClearAndChildren) {
  ParticleSystem& root = Make("Fx", 1, 1, true);
  auto child = GameObject::Create("Glow", &root.transform());
  auto& glow = child->AddComponent<ParticleSystem>();
  glow.main.loop = true;
  Step(8);
  EXPECT_TRUE(root.isPlaying());
  // Eight steps make 2 s; time() passes the duration of 1, so it does not wrap at each loop.
  EXPECT_GT(root.time(), 1.5f);
  root.Play();  // a playing system is left alone
  EXPECT_GT(root.time(), 1.5f);
  root.Stop();
  // After an explicit Stop, isPlaying is false at once, even with particles left, unlike a
  // one-shot running out.
  EXPECT_FALSE(root.isPlaying());
  EXPECT_FALSE(glow.isPlaying());
  EXPECT_FALSE(root.isStopped());  // particles finishing
  root.Clear();
  EXPECT_TRUE(root.isStopped());
  EXPECT_TRUE(glow.isStopped());
  root.Play(false);
  EXPECT_TRUE(root.isPlaying());
  EXPECT_FALSE(glow.isPlaying());
  EXPECT_FLOAT_EQ(root.time(), 0);
  root.Stop(true, true);  // restart = stop with clear, then play
  root.Play();
  EXPECT_TRUE(glow.isPlaying());
}

TEST_F(ParticleSystemTest, ScaledStandsStillUnscaledGoesOn) {
  ParticleSystem& world = Make("World", 1, 0);
  ParticleSystem& ui = Make("Ui", 1, 0);
  ui.main.useUnscaledTime = true;
  Time::timeScale(0);
  // Six steps are 1.5 s unscaled, past ui's duration of 1, while world receives no time.
  Step(6);
  EXPECT_TRUE(world.isPlaying());
  EXPECT_FALSE(ui.isPlaying());
}

}  // namespace
}  // namespace engine
