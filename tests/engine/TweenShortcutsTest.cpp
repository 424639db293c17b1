/*
 * Tests the free functions that start a tween on a transform, sprite, UI element or text in a
 * single call. Each test creates its objects, starts the tweens, steps the fixture's engine and
 * reads the animated property back. A shortcut ties its tween to the object it animates, so the
 * tween can be found or killed through that object and ends when the object is destroyed. Most
 * tests set a linear ease, because the default is OutQuad and would not give the plain midpoint at
 * half time.
 */
#include "engine/tween/TweenShortcuts.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/system/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::tween {
namespace {

class TweenShortcutsTest : public ::testing::Test {
 protected:
  // With the default step a tween of one second is halfway after two frames and done after four.
  void Step(int frames, double dt = 0.25) {
    for (int i = 0; i < frames; ++i) engine.Tick(dt);
  }
  Engine engine{EngineConfig{}};
};

TEST_F(TweenShortcutsTest, MoveScaleAndFade) {
  auto go = GameObject::Create("Coin");
  auto& sr = go->AddComponent<SpriteRenderer>();
  // The three tweens run at the same time on one object without disturbing each other, since each
  // writes a different property. The scale goes from 1 to 3 and so reads 2 at half time.
  MoveTo(go->transform(), Vector3(4, 8, 0), 1).SetEase(Ease::Linear);
  ScaleTo(go->transform(), 3, 1).SetEase(Ease::Linear);
  FadeTo(sr, 0, 1).SetEase(Ease::Linear);
  Step(2);
  EXPECT_EQ(go->transform().position(), Vector3(2, 4, 0));
  EXPECT_EQ(go->transform().localScale(), Vector3(2, 2, 2));
  EXPECT_FLOAT_EQ(sr.color.a, 0.5f);
}

TEST_F(TweenShortcutsTest, AnchoredPositionYoyoReturnsToTheStart) {
  auto go = GameObject::CreateUI("Slide");
  ui::RectTransform& rt = *go->rectTransform();
  rt.anchoredPosition(Vector2(0, 10));
  // Two loops of one second: x is 50 at 0.5 s on the way out, 50 again at 1.5 s on the way back,
  // and 0 at 2 s. The y of 10 must stay untouched, as this shortcut drives x alone.
  AnchorPosXTo(rt, 100, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  Step(2);
  EXPECT_EQ(rt.anchoredPosition(), Vector2(50, 10));
  Step(4);
  EXPECT_EQ(rt.anchoredPosition(), Vector2(50, 10));
  Step(2);
  EXPECT_EQ(rt.anchoredPosition(), Vector2(0, 10));
}

TEST_F(TweenShortcutsTest, RotationTakesTheShortWayInFastMode) {
  auto a = GameObject::Create("A");
  auto b = GameObject::Create("B");
  a->transform().localEulerAngles(Vector3(0, 0, 10));
  b->transform().localEulerAngles(Vector3(0, 0, 10));
  // The angle 350 is the same direction as -10, so the short way from 10 is 20 degrees backwards.
  LocalRotateTo(a->transform(), Vector3(0, 0, 350), 1).SetEase(Ease::Linear);
  LocalRotateTo(b->transform(), Vector3(0, 0, 350), 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Step(2);
  EXPECT_NEAR(a->transform().localEulerAngles().z, 0, 1e-3);    // 10 -> -10 through 0
  EXPECT_NEAR(b->transform().localEulerAngles().z, 180, 1e-3);  // 10 -> 350 the long way
}

TEST_F(TweenShortcutsTest, DestroyingTheTargetKillsWithoutCompleting) {
  auto go = GameObject::Create("Unit");
  auto child = GameObject::Create("Body", &go->transform());
  int completed = 0, killed = 0;
  Tween t = MoveTo(child->transform(), Vector3(10, 0, 0), 1).OnComplete([&] { ++completed; }).OnKill([&] {
    ++killed;
  });
  Sequence s = MakeSequence();
  s.Append(ScaleTo(child->transform(), 2, 1)).OnComplete([&] { ++completed; });
  Step(2);
  // Destroying the parent takes the child with it, and the child's transform is the target of both
  // tweens. The following frame lets the tween system notice that the target is gone.
  Destroy(go.get());
  Step(1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(killed, 1);
  Step(8);
  // The single completion belongs to the sequence. The move was killed halfway, so its own
  // OnComplete must not have added to the count.
  EXPECT_EQ(completed, 1);  // the sequence itself has no target and goes on, skipping its dead child
}

TEST_F(TweenShortcutsTest, KillByTargetAndIsTweening) {
  auto go = GameObject::Create("Icon");
  auto& sr = go->AddComponent<SpriteRenderer>();
  LocalMoveYTo(go->transform(), 5, 1);
  FadeTo(sr, 0, 1);
  EXPECT_TRUE(IsTweening(Ref<Object>(go->transform())));
  // Naming a component matches the tweens on that component alone, so the fade is killed and the
  // move on the transform stays.
  EXPECT_EQ(Kill(Ref<Object>(sr)), 1);
  EXPECT_TRUE(IsTweening(Ref<Object>(*go)));  // the object stands for its parts
  // Returns the number of tweens killed. It is 1 because the fade has already gone.
  EXPECT_EQ(Kill(Ref<Object>(*go)), 1);
  EXPECT_FALSE(IsTweening(Ref<Object>(go->transform())));
}

TEST_F(TweenShortcutsTest, ShakeEndsWhereItStarted) {
  // Seeds the generator so that the shake takes the same path on each run.
  Random::InitState(7);
  auto go = GameObject::Create("Hit");
  go->transform().localPosition(Vector3(1, 2, 0));
  bool moved = false;
  // Records whether the object ever left its place. Without this flag, a shake that did nothing
  // would pass the final check as well.
  ShakePosition(go->transform(), 0.5f, 1, 3, 90).OnUpdate([&] {
    if (go->transform().localPosition() != Vector3(1, 2, 0)) moved = true;
  });
  // Forty frames of 1/60 s are about 0.67 s, enough to run past the 0.5 s duration.
  for (int i = 0; i < 40; ++i) engine.Tick(1.0 / 60);
  EXPECT_TRUE(moved);
  EXPECT_EQ(go->transform().localPosition(), Vector3(1, 2, 0));
}

TEST_F(TweenShortcutsTest, UnscaledShortcutRunsAtTimeScaleZero) {
  auto go = GameObject::Create("Popup");
  ScaleTo(go->transform(), 0, 1).SetUnscaled().SetEase(Ease::Linear);
  auto other = GameObject::Create("World");
  ScaleTo(other->transform(), 0, 1).SetEase(Ease::Linear);
  // The time scale is set after both tweens exist, so it has to take effect on tweens already
  // created. The unscaled one still gets half a second and shrinks from 1 to 0.5, while the other
  // does not move.
  Time::timeScale(0);
  Step(2);
  EXPECT_EQ(go->transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(other->transform().localScale(), Vector3::one());
}

TEST_F(TweenShortcutsTest, UiFadesColoursFillsAndSliderValues) {
  auto go = GameObject::CreateUI("Gauge");
  auto& group = go->AddComponent<ui::CanvasGroup>();
  auto& image = go->AddComponent<ui::Image>();
  image.color(Color(1, 0, 0, 1));
  image.fillAmount(0);
  auto bar = GameObject::CreateUI("Bar");
  auto& slider = bar->AddComponent<ui::Slider>();
  // The range is set before the tween starts, because the slider clamps what the tween writes to
  // this maximum.
  slider.maxValue(10);
  std::vector<float> values;
  slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
  auto tinted = GameObject::CreateUI("Tint");
  auto& tint = tinted->AddComponent<ui::Image>();
  tint.color(Color(0, 0, 0, 1));

  FadeTo(group, 0, 1).SetEase(Ease::Linear);
  FadeTo(image, 0.5f, 1).SetEase(Ease::Linear);
  ColorTo(tint, Color(1, 1, 0, 0), 1).SetEase(Ease::Linear);
  FillTo(image, 1.5f, 1).SetEase(Ease::Linear);   // beyond 1: the image clamps
  ValueTo(slider, 20, 1).SetEase(Ease::Linear);   // beyond the maximum: the slider clamps
  Step(2);
  // The tweens were started on the components, yet asking for the game object finds them.
  EXPECT_TRUE(IsTweening(Ref<Object>(*go)));
  EXPECT_FLOAT_EQ(group.alpha, 0.5f);
  EXPECT_EQ(image.color(), Color(1, 0, 0, 0.75f));   // a fade leaves the hue alone
  EXPECT_EQ(tint.color(), Color(0.5f, 0.5f, 0, 0.5f));
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.75f);
  // Halfway from 0 to 20 is 10, which is already the maximum, so the slider stands at its end at
  // half time.
  EXPECT_FLOAT_EQ(slider.value(), 10);
  Step(2);
  EXPECT_FLOAT_EQ(group.alpha, 0);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1);
  // The four frames write 5, 10, 15 and 20. The last two are clamped to 10, which is no change, so
  // no event follows them.
  EXPECT_EQ(values, (std::vector<float>{5, 10}));   // through the setter: one event per change
}

TEST_F(TweenShortcutsTest, TextTypesInVisibleCharacters) {
  struct Case {
    const char* value;
    bool rich;
    std::vector<std::string> steps;   // after 0.25, 0.5, 0.75 and 1 s of a linear 1 s tween
  };
  // Each text has eight characters to type, so every quarter of a second adds two. In the rich
  // case the tags take no time, and a text cut inside a coloured part still gets its closing tag,
  // so each step is well formed.
  const Case cases[] = {
      {"abcdefgh", true, {"ab", "abcd", "abcdef", "abcdefgh"}},
      {"ab<color=#FF0000>cdef</color>gh",
       true,
       {"ab", "ab<color=#FF0000>cd</color>", "ab<color=#FF0000>cdef</color>",
        "ab<color=#FF0000>cdef</color>gh"}},
      // Without rich text the tags are typed like any other character.
      {"<b>x</b>", false, {"<b", "<b>x", "<b>x</", "<b>x</b>"}},
  };
  for (const Case& c : cases) {
    auto go = GameObject::CreateUI("Tutorial");
    auto& text = go->AddComponent<ui::Text>();
    // The previous text must not show through or be mixed with the new one, even at the first
    // step.
    text.text("old");
    TextTo(text, c.value, 1, c.rich).SetEase(Ease::Linear);
    for (const std::string& expected : c.steps) {
      Step(1);
      EXPECT_EQ(text.text(), expected) << c.value;
    }
  }
}

TEST_F(TweenShortcutsTest, TextToCountsCodePointsAndEasesOutByDefault) {
  auto go = GameObject::CreateUI("Dialog");
  auto& text = go->AddComponent<ui::Text>();
  // Four Hangul syllables: three bytes each.
  const std::string value = "\xEC\x95\x88\xEB\x85\x95\xED\x95\x98\xEC\x84\xB8";
  TextTo(text, value, 1);
  // Three of the four characters are shown, which is 9 bytes. Counting bytes would give 9 of 12
  // too, but cutting by characters guarantees that no syllable is split.
  Step(2);   // OutQuad at half time: 0.75 of four characters
  EXPECT_EQ(text.text(), value.substr(0, 9));
  Step(2);
  EXPECT_EQ(text.text(), value);
}

}  // namespace
}  // namespace engine::tween
