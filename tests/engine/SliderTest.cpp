/*
 * Checks how a slider stores, clamps and rounds its value, and how it passes that value on to
 * listeners and to the fill rectangle. The scene records the raised values, so tests can tell a
 * stored change from a silent one. Setting the range can alter the value too, which is why some
 * tests clear the record first.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "tests/engine/UiTestScene.h"

using namespace uitest;
using engine::testing::Harness;

namespace {
struct SliderScene {
  Harness h;
  Canvas& canvas = MakeCanvas("C", "Default", 0);
  Image& bar = MakeGraphic("Bar", canvas, {540, 960}, {500, 40});
  Image& fill = MakeGraphic("Fill", bar);
  Slider& slider = bar.gameObject().AddComponent<Slider>();
  std::vector<float> events;
  SliderScene() {
    slider.fillRect = fill.gameObject().rectTransform();
    slider.onValueChanged.AddListener([this](float v) { events.push_back(v); });
  }
};
}  // namespace

TEST(SliderTest, ValueIsClampedAndRaisedOnlyOnChange) {
  SliderScene s;
  struct Step { float set; float stored; bool raised; };
  // The default range is 0 to 1. After 3 is stored as 1, setting 7 clamps to 1 again, and since
  // the stored value stays the same no event is raised.
  const Step steps[] = {{0.5f, 0.5f, true}, {0.5f, 0.5f, false}, {3, 1, true}, {7, 1, false}, {-2, 0, true}};
  for (const Step& st : steps) {
    size_t before = s.events.size();
    s.slider.value(st.set);
    EXPECT_FLOAT_EQ(s.slider.value(), st.stored) << st.set;
    EXPECT_EQ(s.events.size() > before, st.raised) << st.set;
  }
}

TEST(SliderTest, RangeChangesReclampTheValue) {
  SliderScene s;
  // The range must grow first; otherwise 8 would be clamped to 1.
  s.slider.maxValue(10);
  s.slider.value(8);
  s.events.clear();
  s.slider.maxValue(5);
  EXPECT_FLOAT_EQ(s.slider.value(), 5);
  EXPECT_EQ(s.events, (std::vector<float>{5}));
  s.slider.maxValue(0);   // a maximum of 0 is allowed
  s.slider.minValue(0);
  EXPECT_FLOAT_EQ(s.slider.value(), 0);
  // With an empty range the usual division would be 0 / 0, so a plain 0 is expected.
  EXPECT_FLOAT_EQ(s.slider.normalizedValue(), 0);   // min equals max
}

TEST(SliderTest, WholeNumbersRoundHalfToEven) {
  SliderScene s;
  s.slider.maxValue(10);
  s.slider.wholeNumbers(true);
  // This is the telling case: rounding halves upwards would give 3, whereas 3.5 becomes 4 either
  // way.
  s.slider.value(2.5f);
  EXPECT_FLOAT_EQ(s.slider.value(), 2);
  s.slider.value(3.5f);
  EXPECT_FLOAT_EQ(s.slider.value(), 4);
}

TEST(SliderTest, FillFollowsTheNormalizedValue) {
  SliderScene s;
  s.slider.maxValue(4);
  s.slider.value(1);
  EXPECT_FLOAT_EQ(s.slider.normalizedValue(), 0.25f);
  RectTransform& fill = *s.fill.gameObject().rectTransform();
  EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.25f);
  s.slider.SetValueWithoutNotify(4);
  EXPECT_FLOAT_EQ(fill.anchorMax().x, 1);
  // The single event comes from value(1): raising the maximum left the value at 0, and the silent
  // setter moved the fill without notifying.
  EXPECT_TRUE(s.events.size() == 1);
  s.slider.normalizedValue(0.5f);
  EXPECT_FLOAT_EQ(s.slider.value(), 2);
}
