/*
 * Checks a scroll view over content three times its height, reading the content's anchored
 * position, the normalized position, the velocity and the change events. The scene pins the
 * content to the top of the view, so scrolling towards the bottom raises its y from 0 to 800 while
 * the normalized position falls from 1 to 0. Tests move it by pointer, by code, by velocity or by
 * tween and then step frames, since motion and events are worked out per frame.
 */
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/UiTestScene.h"

using namespace uitest;
using engine::testing::Harness;

namespace {

// A 400 x 400 view at the screen centre over a 400 x 1200 content pinned to the view's top.
struct ScrollScene {
  Harness h;
  Canvas& canvas = MakeCanvas("C", "Default", 0);
  Image& view = MakeGraphic("View", canvas, {540, 960}, {400, 400});
  RectTransform& content = *GameObject::CreateUI("Content", &view.transform())->rectTransform();
  ScrollView& scroll = view.gameObject().AddComponent<ScrollView>();
  std::vector<Vector2> changes;

  ScrollScene() {
    view.gameObject().AddComponent<RectMask>();
    // Anchor and pivot both sit at the top centre, so y 0 means the two top edges meet and y
    // equals the distance scrolled.
    content.anchorMin({0.5f, 1});
    content.anchorMax({0.5f, 1});
    content.pivot({0.5f, 1});
    content.sizeDelta({400, 1200});
    content.anchoredPosition({0, 0});
    content.gameObject().AddComponent<Image>();
    scroll.content = &content;
    scroll.horizontal = false;
    // The listener captures this, so the scene must not be moved or copied after construction.
    scroll.onValueChanged.AddListener([this](Vector2 p) { changes.push_back(p); });
    h.Step();
  }
};

}  // namespace

TEST(ScrollViewTest, NormalizedPositionMapsToTheContent) {
  ScrollScene s;
  EXPECT_FLOAT_EQ(s.scroll.verticalNormalizedPosition(), 1);   // top
  s.scroll.verticalNormalizedPosition(0);
  // The travel is content height less view height, 1200 - 400, so the bottom lies at 800.
  EXPECT_FLOAT_EQ(s.content.anchoredPosition().y, 800);
  s.scroll.verticalNormalizedPosition(0.25f);
  // A quarter up from the bottom: (1 - 0.25) * 800.
  EXPECT_FLOAT_EQ(s.content.anchoredPosition().y, 600);
  EXPECT_FLOAT_EQ(s.scroll.verticalNormalizedPosition(), 0.25f);
  // Not larger than the view horizontally: 0, since the view does not start right of the content.
  EXPECT_FLOAT_EQ(s.scroll.horizontalNormalizedPosition(), 0);
  // Content as wide as the view has no horizontal travel. Shifted 10 px left, it makes the view
  // start right of the content's left edge, and the result flips to 1.
  s.content.anchoredPosition({-10, 600});
  EXPECT_FLOAT_EQ(s.scroll.horizontalNormalizedPosition(), 1);
}

TEST(ScrollViewTest, DraggingMovesTheContentAndReleaseKeepsItGliding) {
  ScrollScene s;
  s.h.PointerDown({540, 900});
  s.h.Step();
  // Taken after the press has been processed, so any effect of the press itself is not counted as
  // dragging.
  float y0 = s.content.anchoredPosition().y;
  for (int i = 1; i <= 10; ++i) {
    s.h.PointerMove({540, 900.0f + 20.0f * static_cast<float>(i)});
    s.h.Step();
  }
  float moved = s.content.anchoredPosition().y - y0;
  EXPECT_GT(moved, 150);    // the pointer went up 200 px; the first steps only start the drag
  EXPECT_LE(moved, 200);
  EXPECT_GT(s.scroll.velocity().y, 100);
  EXPECT_FLOAT_EQ(s.scroll.velocity().x, 0);
  s.h.PointerUp({540, 1100});
  s.h.Step();

  // Inertia: the content goes on moving while the speed decays, then stops.
  float previousSpeed = s.scroll.velocity().y;
  float previousY = s.content.anchoredPosition().y;
  for (int i = 0; i < 5; ++i) {
    s.h.Step();
    EXPECT_LT(s.scroll.velocity().y, previousSpeed);
    EXPECT_GT(s.content.anchoredPosition().y, previousY);
    previousSpeed = s.scroll.velocity().y;
    previousY = s.content.anchoredPosition().y;
  }
  s.h.StepSeconds(10);
  // An exact zero needs a cut-off or a stop at the edge: decay at 0.135 per second alone would
  // still leave about 2e-9 of the speed after ten seconds.
  EXPECT_EQ(s.scroll.velocity().y, 0);
  float rest = s.content.anchoredPosition().y;
  s.h.Step(5);
  EXPECT_EQ(s.content.anchoredPosition().y, rest);
}

TEST(ScrollViewTest, DecayFollowsTheDecelerationRate) {
  ScrollScene s;
  // Starting halfway leaves 400 px of room, so reaching an edge cannot be what changes the speed.
  s.scroll.verticalNormalizedPosition(0.5f);
  s.h.Step();
  s.scroll.velocity({0, 1000});
  s.h.Step();
  // The rate is the share of speed left after one second, so one frame keeps 0.135^(1/60), and
  // 1000 becomes about 967.
  EXPECT_NEAR(s.scroll.velocity().y, 1000 * std::pow(0.135, 1.0 / 60), 1e-2);
  s.scroll.inertia = false;
  s.scroll.velocity({0, 1000});
  // Without inertia a speed set by code is gone after a single frame.
  s.h.Step();
  EXPECT_EQ(s.scroll.velocity().y, 0);
}

TEST(ScrollViewTest, MovesAtTimeScaleZero) {
  ScrollScene s;
  s.scroll.verticalNormalizedPosition(0.5f);
  s.h.SetTimeScale(0);
  s.h.Step();
  float y = s.content.anchoredPosition().y;
  s.scroll.velocity({0, 500});
  // 500 px/s on the unscaled clock is about 8 px in this frame.
  s.h.Step();
  EXPECT_GT(s.content.anchoredPosition().y, y);
}

TEST(ScrollViewTest, ContentStaysCoveringTheView) {
  ScrollScene s;
  s.h.Drag({540, 900}, {540, 300}, 10);   // pulls the content down past its top
  EXPECT_NEAR(s.content.anchoredPosition().y, 0, 1e-3);
  EXPECT_NEAR(s.scroll.verticalNormalizedPosition(), 1, 1e-5);
  // One frame at this speed would be about 1667 px, twice the whole travel, so the content has to
  // be stopped at 800.
  s.scroll.velocity({0, 100000});
  s.h.StepSeconds(1);
  EXPECT_NEAR(s.content.anchoredPosition().y, 800, 1e-3);
  EXPECT_NEAR(s.scroll.verticalNormalizedPosition(), 0, 1e-5);
  EXPECT_EQ(s.scroll.velocity().y, 0);
}

TEST(ScrollViewTest, ChangedEventFiresOnEveryMoveWhateverMovedIt) {
  ScrollScene s;
  // The frame stepped by the scene's constructor must not count as a change.
  EXPECT_TRUE(s.changes.empty());
  s.h.Step(3);
  EXPECT_TRUE(s.changes.empty());   // nothing moved
  s.content.anchoredPosition({0, 400});   // code
  s.h.Step();
  ASSERT_EQ(s.changes.size(), 1u);
  EXPECT_FLOAT_EQ(s.changes[0].y, 0.5f);
  s.h.Step();
  EXPECT_EQ(s.changes.size(), 1u);

  s.changes.clear();
  s.h.PointerDown({540, 900});
  s.h.Step();
  int movingFrames = 0;
  for (int i = 1; i <= 6; ++i) {
    float before = s.content.anchoredPosition().y;
    s.h.PointerMove({540, 900.0f + 15.0f * static_cast<float>(i)});
    s.h.Step();
    // The first pointer moves may only start the drag, so the expected number of events is counted
    // from real movement.
    if (s.content.anchoredPosition().y != before) ++movingFrames;
  }
  EXPECT_GT(movingFrames, 0);
  EXPECT_EQ(static_cast<int>(s.changes.size()), movingFrames);
  s.h.PointerUp({540, 990});
  s.h.Step();
}

TEST(ScrollViewTest, DisabledViewStopsWhereItIs) {
  ScrollScene s;
  s.scroll.verticalNormalizedPosition(0.5f);
  s.scroll.velocity({0, 800});
  s.h.Step();
  s.scroll.enabled(false);
  // Read after disabling, so the frames that follow must neither glide on with the old speed nor
  // react to the drag.
  float y = s.content.anchoredPosition().y;
  s.h.Step(10);
  EXPECT_EQ(s.content.anchoredPosition().y, y);
  EXPECT_EQ(s.scroll.velocity().y, 0);
  s.h.Drag({540, 900}, {540, 1200}, 10);
  EXPECT_EQ(s.content.anchoredPosition().y, y);
}

TEST(ScrollViewTest, ScrollTweenMovesTheContentAndRaisesTheChangedEvent) {
  ScrollScene s;
  engine::tween::VerticalScrollTo(s.scroll, 0, 1).SetEase(engine::tween::Ease::Linear);
  // Two frames of 0.25 s are half of the one second tween, and linear easing puts it halfway from
  // 1 to 0, with one event per frame.
  s.h.StepWith(0.25, 2);
  EXPECT_FLOAT_EQ(s.scroll.verticalNormalizedPosition(), 0.5f);
  EXPECT_FLOAT_EQ(s.content.anchoredPosition().y, 400);
  EXPECT_EQ(s.changes.size(), 2u);
  s.h.StepWith(0.25, 2);
  EXPECT_FLOAT_EQ(s.content.anchoredPosition().y, 800);   // the bottom
}
