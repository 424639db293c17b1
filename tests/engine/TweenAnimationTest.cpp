#include "engine/tween/TweenAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine::tween {
namespace {

class TweenAnimationTest : public ::testing::Test {
 protected:
  void Step(int frames, double dt = 0.25) {
    for (int i = 0; i < frames; ++i) engine.Tick(dt);
  }
  TweenAnimation& Make(GameObject& go, bool autoPlay) {
    ConstructionScope scope;  // configured before Awake, as a template builder does
    auto& t = go.AddComponent<TweenAnimation>();
    t.type = TweenAnimation::Type::LocalMove;
    t.endValueV3 = Vector3(4, 0, 0);
    t.ease = Ease::Linear;
    t.autoPlay = autoPlay;
    t.autoKill = false;
    return t;
  }
  // Counted by listeners that still run while the engine tears the world down after a test body.
  int rewinds = 0;
  Engine engine{EngineConfig{}};
};

TEST_F(TweenAnimationTest, NotPlayingByItselfUntilAsked) {
  auto go = GameObject::Create("Coin");
  TweenAnimation& anim = Make(*go, false);
  int completes = 0;
  anim.onComplete.AddListener([&] { ++completes; });
  Step(4);
  EXPECT_EQ(go->transform().localPosition(), Vector3::zero());
  anim.Play();
  Step(4);
  EXPECT_EQ(go->transform().localPosition(), Vector3(4, 0, 0));
  EXPECT_EQ(completes, 1);
  anim.Restart();  // kept after completing
  Step(2);
  EXPECT_EQ(go->transform().localPosition(), Vector3(2, 0, 0));
  anim.Kill();
  anim.Play();  // rebuilt after a kill, from where the object is now
  Step(4);
  EXPECT_EQ(go->transform().localPosition(), Vector3(4, 0, 0));
}

TEST_F(TweenAnimationTest, RewindOnDisableAndRestartOnEnable) {
  auto go = GameObject::Create("Gauge");
  TweenAnimation& anim = Make(*go, true);
  anim.onDisable = TweenAnimation::OnDisable::Rewind;
  anim.onEnable = TweenAnimation::OnEnable::Restart;
  anim.onRewind.AddListener([&] { ++rewinds; });
  Step(2);
  go->SetActive(false);
  EXPECT_EQ(go->transform().localPosition(), Vector3::zero());
  EXPECT_EQ(rewinds, 1);
  go->SetActive(true);
  Step(1);
  EXPECT_EQ(go->transform().localPosition(), Vector3(1, 0, 0));
}

}  // namespace
}  // namespace engine::tween
