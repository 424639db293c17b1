/*
 * Tests the component that runs one configured tween on its game object: when it plays, what it
 * does on disable and enable, and which component it animates. Each test builds objects, adds the
 * component through one of the Make helpers and advances the fixture's engine with Step. Values
 * are then read back from the transform, image, slider or sprite. No test sets a duration, so the
 * expected values rest on the component's default, under which four steps of 0.25 s finish a
 * tween.
 */
#include "engine/tween/TweenAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace engine::tween {
namespace {

class TweenAnimationTest : public ::testing::Test {
 protected:
  // Runs whole engine frames, so component callbacks and the tween phase happen as they would in a
  // running program. With the default step, two frames are half a tween.
  void Step(int frames, double dt = 0.25) {
    for (int i = 0; i < frames; ++i) engine.Tick(dt);
  }
  // Sets up a linear move to x = 4, so each quarter of the run adds exactly 1. With autoKill off
  // the tween survives its completion, which the later Restart and Rewind need.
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
  // Leaves autoPlay and autoKill at their defaults, and its callers rely on the tween starting by
  // itself. An empty target makes the component look for something to animate on its own object.
  // The colour is set for every type but matters to the Color type.
  TweenAnimation& Make(GameObject& go, TweenAnimation::Type type, float endFloat, Ref<Object> target = {}) {
    ConstructionScope scope;
    auto& t = go.AddComponent<TweenAnimation>();
    t.type = type;
    t.endValueFloat = endFloat;
    t.endValueColor = Color(0, 0, 1, 0);
    t.ease = Ease::Linear;
    t.target = target;
    return t;
  }
  // Counted by listeners that still run while the engine tears the world down after a test body.
  int rewinds = 0;
  // Declared last so that it is destroyed first: members go in reverse order, and rewinds must
  // still exist while listeners run during teardown.
  Engine engine{EngineConfig{}};
};

TEST_F(TweenAnimationTest, NotPlayingByItselfUntilAsked) {
  auto go = GameObject::Create("Coin");
  TweenAnimation& anim = Make(*go, false);
  int completes = 0;
  anim.onComplete.AddListener([&] { ++completes; });
  // A full tween length passes without movement, which rules out a tween that is merely slow to
  // start.
  Step(4);
  EXPECT_EQ(go->transform().localPosition(), Vector3::zero());
  anim.Play();
  Step(4);
  EXPECT_EQ(go->transform().localPosition(), Vector3(4, 0, 0));
  EXPECT_EQ(completes, 1);
  anim.Restart();  // kept after completing
  // Restart goes back to the start value 0, not to the end value where the object stood, so half
  // the run gives 2.
  Step(2);
  EXPECT_EQ(go->transform().localPosition(), Vector3(2, 0, 0));
  // The kill leaves the object at 2. The next Play has no tween to resume and builds a new one,
  // which runs from 2 to the same end value 4.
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
  // The tween is halfway, at x = 2, when the object is disabled. The rewind happens inside
  // SetActive, so the position is back at 0 before another frame runs.
  go->SetActive(false);
  EXPECT_EQ(go->transform().localPosition(), Vector3::zero());
  EXPECT_EQ(rewinds, 1);
  go->SetActive(true);
  Step(1);
  // One quarter of a fresh run gives 1. A tween that had resumed from the halfway point would show
  // 3.
  EXPECT_EQ(go->transform().localPosition(), Vector3(1, 0, 0));
}

TEST_F(TweenAnimationTest, FadeColourAndValueFindTheirUiComponent) {
  // A canvas group on the object fades the whole subtree, ahead of the object's own image.
  auto panel = GameObject::CreateUI("Panel");
  auto& group = panel->AddComponent<ui::CanvasGroup>();
  auto& panelImage = panel->AddComponent<ui::Image>();
  Make(*panel, TweenAnimation::Type::Fade, 0);
  // Naming the image picks it even so.
  auto badge = GameObject::CreateUI("Badge");
  auto& badgeGroup = badge->AddComponent<ui::CanvasGroup>();
  auto& badgeImage = badge->AddComponent<ui::Image>();
  // An explicit target overrides the search, so the image fades and the canvas group on the same
  // object stays at 1.
  Make(*badge, TweenAnimation::Type::Fade, 0, Ref<Object>(badgeImage));
  auto icon = GameObject::CreateUI("Icon");
  auto& iconImage = icon->AddComponent<ui::Image>();
  iconImage.color(Color(1, 1, 1, 1));
  Make(*icon, TweenAnimation::Type::Color, 0);
  auto gauge = GameObject::CreateUI("Gauge");
  auto& fill = gauge->AddComponent<ui::Image>();
  // Starts the fill at 0, so that half of the way to 1 reads 0.5 and differs from the untouched
  // fill of 1 checked on the bar.
  fill.fillAmount(0);
  Make(*gauge, TweenAnimation::Type::Value, 1);
  auto bar = GameObject::CreateUI("Bar");
  bar->AddComponent<ui::Image>();
  auto& slider = bar->AddComponent<ui::Slider>();
  Make(*bar, TweenAnimation::Type::Value, 1);   // the slider's value, not the background's fill
  auto unit = GameObject::Create("Unit");
  auto& sr = unit->AddComponent<SpriteRenderer>();
  Make(*unit, TweenAnimation::Type::Fade, 0);

  Step(2);
  EXPECT_FLOAT_EQ(group.alpha, 0.5f);
  EXPECT_FLOAT_EQ(panelImage.color().a, 1);
  EXPECT_FLOAT_EQ(badgeGroup.alpha, 1);
  EXPECT_FLOAT_EQ(badgeImage.color().a, 0.5f);
  // White moves halfway to the (0, 0, 1, 0) set by Make: red and green fall to 0.5, blue stays at
  // 1 and alpha reaches 0.5.
  EXPECT_EQ(iconImage.color(), Color(0.5f, 0.5f, 1, 0.5f));
  EXPECT_FLOAT_EQ(fill.fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
  EXPECT_FLOAT_EQ(bar->GetComponent<ui::Image>()->fillAmount(), 1);
  EXPECT_FLOAT_EQ(sr.color.a, 0.5f);
}

TEST_F(TweenAnimationTest, NothingToTweenIsAWarningNotAnError) {
  int warnings = 0, errors = 0;
  // The listener captures locals by reference, while the engine is a fixture member that outlives
  // the test body. It is therefore removed by its id before those locals go out of scope.
  ListenerId id = Application::logMessageReceived().AddListener(
      [&](const std::string&, const std::string&, LogType type) {
        if (type == LogType::Warning) ++warnings;
        if (type == LogType::Error) ++errors;
      });
  auto go = GameObject::Create("Empty");
  TweenAnimation& anim = Make(*go, TweenAnimation::Type::Value, 1);
  // The component already tried to build its tween when Make returned and found nothing to
  // animate. The handle must still be usable and report itself inactive.
  EXPECT_FALSE(anim.tween().IsActive());
  anim.Play();   // tries again, still nothing
  Step(1);
  EXPECT_FALSE(anim.tween().IsActive());
  Application::logMessageReceived().RemoveListener(id);
  // Both the first attempt and the later Play may warn, so the test fixes a lower bound and not an
  // exact count.
  EXPECT_GE(warnings, 1);
  EXPECT_EQ(errors, 0);
}

}  // namespace
}  // namespace engine::tween
