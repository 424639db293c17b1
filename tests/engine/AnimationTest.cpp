/*
 * Runs the Animation component through whole engine frames on real game objects. A test fills in
 * clips, toggles the object or requests a clip, ticks the engine in 0.1 s frames, then reads the
 * play state, the time or the event names gathered by a sibling component on the same object.
 */
#include "engine/anim/Animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

class Receiver : public Component {
 public:
  std::vector<std::string> events;
  void OnAnimationEvent(const AnimationEvent& e) override { events.push_back(e.functionName); }
};

class AnimationTest : public ::testing::Test {
 protected:
  void Step(int frames, double dt = 0.1) {
    for (int i = 0; i < frames; ++i) engine.Tick(dt);
  }
  Engine engine{EngineConfig{}};
};

TEST_F(AnimationTest, PlaysItsFirstClipOnEnableAndStopsAtTheEnd) {
  auto go = GameObject::Create("Coin");
  // The object stays inactive until its clips and receiver are in place, because enabling it is
  // what starts the first clip.
  go->SetActive(false);
  auto& anim = go->AddComponent<Animation>();
  auto& rec = go->AddComponent<Receiver>();
  anim.clips.push_back(std::make_shared<AnimationClip>(
      AnimationClip{"drop", 0.5f, false, {{0, "Begin"}, {0.25f, "Land"}, {0.5f, "End"}}}));
  go->SetActive(true);
  EXPECT_TRUE(anim.isPlaying());
  // Five frames of 0.1 s add up to the clip's 0.5 s, so the event placed exactly at the end must
  // still fire.
  Step(5);
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_EQ(rec.events, (std::vector<std::string>{"Begin", "Land", "End"}));
  Step(5);
  EXPECT_EQ(rec.events.size(), 3u);
}

TEST_F(AnimationTest, PlayOnceIsDroppedOnDisableAndUnscaledRunsAtScaleZero) {
  auto go = GameObject::Create("Banner");
  auto& anim = go->AddComponent<Animation>();
  anim.unscaledTime = true;
  auto clip = std::make_shared<AnimationClip>(AnimationClip{"pulse", 1, true, {}});
  anim.PlayOnce(clip);
  Time::timeScale(0);
  Step(3);
  EXPECT_NEAR(anim.time(), 0.3f, 1e-5);
  go->SetActive(false);
  EXPECT_FALSE(anim.isPlaying());
  go->SetActive(true);
  EXPECT_FALSE(anim.isPlaying());  // nothing in clips to play automatically
}

}  // namespace
}  // namespace engine
