/*
 * Checks how an audio source advances, stops and mixes its sounds. The fixture ticks a bare engine
 * in steps of a quarter second, so a position is simply the number of frames times 0.25. Clips are
 * just a name and a length, and what a test observes is the source's own clock and state.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  void Step(int frames, double dt = 0.25) {
    for (int i = 0; i < frames; ++i) engine.Tick(dt);
  }
  AudioSource& Make() { return GameObject::Create("Sound")->AddComponent<AudioSource>(); }
  std::shared_ptr<const AudioClip> Clip(float length) {
    return std::make_shared<AudioClip>(AudioClip{"bgm", length});
  }
  Engine engine{EngineConfig{}};
};

TEST_F(AudioSourceTest, PlaysOnRealTimeEvenAtTimeScaleZero) {
  for (float scale : {1.0f, 0.0f}) {
    Time::timeScale(scale);
    AudioSource& src = Make();
    src.clip(Clip(2));
    // Seven frames give 7 * 0.25 = 1.75 of the 2 seconds. The eighth reaches the end, which stops
    // the source and rewinds it to 0.
    src.Play();  // made between frames: the next frame counts
    Step(7);
    EXPECT_TRUE(src.isPlaying()) << scale;
    EXPECT_FLOAT_EQ(src.time(), 1.75f) << scale;
    Step(1);
    EXPECT_FALSE(src.isPlaying()) << scale;
    EXPECT_FLOAT_EQ(src.time(), 0) << scale;
  }
}

TEST_F(AudioSourceTest, LoopWrapsAndPositionCanBeSet) {
  AudioSource& src = Make();
  src.clip(Clip(1));
  src.loop = true;
  src.time(0.5f);  // the clip, then the position, then play
  src.Play();
  // Starting at 0.5, three frames lead to 1.25, which wraps in the one-second clip to 0.25.
  Step(3);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_FLOAT_EQ(src.time(), 0.25f);
  src.clip(Clip(3));  // assigning stops and rewinds
  EXPECT_FALSE(src.isPlaying());
  EXPECT_FLOAT_EQ(src.time(), 0);
  src.time(9);
  EXPECT_FLOAT_EQ(src.time(), 3);  // clamped into the clip
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutTouchingTheClip) {
  AudioSource& src = Make();
  src.clip(Clip(5));
  src.PlayOneShot(Clip(0.5f));
  src.PlayOneShot(Clip(1));
  EXPECT_TRUE(src.isPlaying());
  EXPECT_EQ(src.clip()->length, 5);
  // After 0.75 seconds the half-second sound is over but the one-second sound still counts as
  // playing; the fourth frame ends it.
  Step(3);
  EXPECT_TRUE(src.isPlaying());
  Step(1);
  EXPECT_FALSE(src.isPlaying());
  src.PlayOneShot(Clip(1));
  src.Stop();  // ends the one-shots too
  EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedForOutputAndMuteSilences) {
  AudioSource& src = Make();
  src.volume = 1.5f;
  EXPECT_FLOAT_EQ(src.effectiveVolume(), 1);
  src.volume = -1;
  EXPECT_FLOAT_EQ(src.effectiveVolume(), 0);
  src.volume = 0.5f;
  src.mute = true;
  EXPECT_FLOAT_EQ(src.effectiveVolume(), 0);
}

TEST_F(AudioSourceTest, PauseKeepsThePosition) {
  AudioSource& src = Make();
  src.clip(Clip(2));
  src.Play();
  Step(3);
  src.Pause();
  Step(4);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_FLOAT_EQ(src.time(), 0.75f);
  src.Play();
  // Play resumes from the kept 0.75, and two frames add 0.5.
  Step(2);
  EXPECT_FLOAT_EQ(src.time(), 1.25f);
}

}  // namespace
}  // namespace engine
