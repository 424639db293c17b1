/*
 * Checks how WheelScroll::Apply turns wheel notches at a screen point into movement of the
 * ScrollView there. Each test builds its own WheelScene, calls Apply directly and reads the
 * outcome from the normalized position or the content's anchored position, with no further step in
 * between. Apply is expected to return the view it scrolled, or null when none took the wheel.
 */
#include "engine/input/WheelScroll.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/UiTestScene.h"

using namespace uitest;
using engine::WheelScroll;
using engine::testing::Harness;

namespace {

// A 400 x 400 view at the screen centre over a 400 x 1200 content pinned to the view's top:
// 800 units to scroll.
struct WheelScene {
  // Members initialise in declaration order: view needs canvas, and content and scroll need view,
  // so keep this order.
  Harness h;
  Canvas& canvas = MakeCanvas("C", "Default", 0);
  Image& view = MakeGraphic("View", canvas, {540, 960}, {400, 400});
  RectTransform& content = *GameObject::CreateUI("Content", &view.transform())->rectTransform();
  ScrollView& scroll = view.gameObject().AddComponent<ScrollView>();

  explicit WheelScene(bool vertical = true) {
    view.gameObject().AddComponent<RectMask>();
    content.gameObject().AddComponent<Image>();
    content.anchorMin({0.5f, 1});
    content.anchorMax({0.5f, 1});
    content.pivot({0.5f, 1});
    content.sizeDelta(vertical ? Vector2(400, 1200) : Vector2(1200, 400));
    content.anchoredPosition({0, 0});
    // Pinned to the view's left edge instead, the 1200-wide content leaves 800 units to scroll
    // sideways.
    if (!vertical) {
      content.anchorMin({0, 0.5f});
      content.anchorMax({0, 0.5f});
      content.pivot({0, 0.5f});
    }
    scroll.content = &content;
    scroll.horizontal = !vertical;
    scroll.vertical = vertical;
    h.Step();
  }
};

TEST(WheelScrollTest, NotchesMoveTheViewUnderThePointerWithinItsContent) {
  WheelScene s;
  ASSERT_FLOAT_EQ(s.scroll.verticalNormalizedPosition(), 1);
  // Two notches towards the user: 160 units down the list.
  EXPECT_EQ(WheelScroll::Apply({540, 960}, {0, -2}), &s.scroll);
  EXPECT_NEAR(s.scroll.verticalNormalizedPosition(), 1 - 160.0f / 800, 1e-4);
  EXPECT_NEAR(s.content.anchoredPosition().y, 160, 1e-3);
  // Far past the end stops at the end, and back past the top at the top.
  WheelScroll::Apply({540, 960}, {0, -100});
  // 100 notches ask for 8000 units where 800 exist, so the position must clamp.
  EXPECT_FLOAT_EQ(s.scroll.verticalNormalizedPosition(), 0);
  WheelScroll::Apply({540, 960}, {0, 100});
  EXPECT_FLOAT_EQ(s.scroll.verticalNormalizedPosition(), 1);
}

TEST(WheelScrollTest, SensitivityScalesTheStep) {
  WheelScene s;
  s.scroll.scrollSensitivity = 2.5f;
  WheelScroll::Apply({540, 960}, {0, -1});
  // One notch is 80 units at the default sensitivity: 80 * 2.5 = 200.
  EXPECT_NEAR(s.content.anchoredPosition().y, 200, 1e-3);
}

TEST(WheelScrollTest, ASidewaysViewTakesThePlainWheel) {
  WheelScene s(false);
  float before = s.scroll.horizontalNormalizedPosition();
  EXPECT_EQ(WheelScroll::Apply({540, 960}, {0, -1}), &s.scroll);
  // The horizontal position grows to the right, so this notch adds 80 / 800 = 0.1.
  EXPECT_NEAR(s.scroll.horizontalNormalizedPosition(), before + 80.0f / 800, 1e-4);
}

TEST(WheelScrollTest, NothingScrollsOutsideADisabledOrMissingView) {
  WheelScene s;
  struct Case {
    const char* what;
    Vector2 at;
    bool disable;
  } cases[] = {{"outside every view", {100, 100}, false}, {"a disabled view", {540, 960}, true}};
  for (const Case& c : cases) {
    // The first case keeps the view enabled, so only the point, left of the view's 340 to 740
    // span, can explain its null.
    s.scroll.enabled(!c.disable);
    Vector2 before = s.content.anchoredPosition();
    EXPECT_EQ(WheelScroll::Apply(c.at, {0, -1}), nullptr) << c.what;
    EXPECT_EQ(s.content.anchoredPosition(), before) << c.what;
  }
}

}  // namespace
