/*
 * Checks the layout that SharedPopups::AddSlider produces when it makes an image the fill of its
 * parent bar. Each test builds a canvas, a bar and a fill, sets the slider's value and steps the
 * harness before measuring the rectangles. One test goes through fill sizes and values; the other
 * starts with a bar that already has a slider.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ui/popups/SharedPopups.h"

// The bars of the templates: a slider's fill covers the part of the bar its value gives, from the
// bar's left edge, whatever size the template first gave the fill.

namespace {

using Kestovar::SharedPopups;

struct Case {
  const char* name;
  engine::Vector2 fillSize;  // as the template made it
  float value;               // normalised
  float height;              // the fill's expected height on a bar 400 × 40
};

TEST(SharedPopupsSliderTest, TheFillCoversThePartOfTheBarItsValueGivesFromTheLeftEdge) {
  // The width depends on the value alone: at 0.5 the fill is 200 wide although the template made
  // it 396. The height keeps the template's margin, so 34 stays 34, while a fill without a size
  // takes the bar's full 40.
  const Case cases[] = {
      {"a fill made as large as its bar, at a quarter", {400, 40}, 0.25f, 40},
      {"a fill lower than its bar keeps its margin", {396, 34}, 0.5f, 34},
      {"a fill made without a size", {0, 0}, 0.75f, 40},
      {"empty", {400, 40}, 0, 40},
      {"full", {400, 40}, 1, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own harness and root, so no layout carries over from the case before.
    engine::testing::Harness h;
    auto root = engine::GameObject::CreateUI("UIRoot");
    root->AddComponent<engine::ui::Canvas>();
    engine::GameObject& bar = SharedPopups::AddBox(*root, "Bar", {0, 0}, {400, 40});
    engine::ui::Image& fill = SharedPopups::AddImage(bar, "Fill", {0, 0}, c.fillSize);
    engine::ui::Slider& slider = SharedPopups::AddSlider(fill);
    // AddSlider is given the fill, but the slider has to sit on the bar around it.
    EXPECT_EQ(bar.GetComponent<engine::ui::Slider>(), &slider);
    slider.value(c.value);
    h.Step();
    const engine::Rect barRect = bar.rectTransform()->rect();
    const engine::Rect fillRect = fill.gameObject().rectTransform()->rect();
    EXPECT_NEAR(fillRect.width, 400 * c.value, 0.01f);
    EXPECT_NEAR(fillRect.height, c.height, 0.01f);
    // The width alone would also fit a fill that grows from the middle; comparing the corners
    // rules that out.
    std::array<engine::Vector3, 4> barCorners, fillCorners;
    bar.rectTransform()->GetWorldCorners(barCorners);
    fill.gameObject().rectTransform()->GetWorldCorners(fillCorners);
    EXPECT_NEAR(fillCorners[0].x, barCorners[0].x, 0.01f) << "it grows from the left edge";
    EXPECT_NEAR(barRect.width, 400, 0.01f);
  }
}

TEST(SharedPopupsSliderTest, ABarThatHasASliderKeepsIt) {
  engine::testing::Harness h;
  auto root = engine::GameObject::CreateUI("UIRoot");
  root->AddComponent<engine::ui::Canvas>();
  engine::GameObject& bar = SharedPopups::AddBox(*root, "Bar", {0, 0}, {400, 40});
  auto& own = bar.AddComponent<engine::ui::Slider>();
  // The range has to survive AddSlider: 5 of 10 fills half the bar, 200 of 400. On a range ending
  // at 1, the same 5 would be beyond the maximum.
  own.maxValue(10);
  engine::ui::Image& fill = SharedPopups::AddImage(bar, "Fill", {0, 0}, {400, 40});
  EXPECT_EQ(&SharedPopups::AddSlider(fill), &own);
  own.value(5);
  h.Step();
  EXPECT_NEAR(fill.gameObject().rectTransform()->rect().width, 200, 0.01f);
}

}  // namespace
