/*
 * Drives a scroller of four cells by jumps and timed scrolls, and checks its position together
 * with the values its change event reports.
 */
#include "engine/ui/CellScroller.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;
using engine::ui::CellScroller;

namespace {
// The harness is declared first, so the engine exists before the scroller is created and outlives
// it on destruction.
struct Cells {
  Harness h;
  CellScroller& cells = GameObject::CreateUI("Cards")->AddComponent<CellScroller>();
  std::vector<float> values;
  Cells() {
    // Four cells give positions 0 to 3, the range that JumpTo(9) and JumpTo(-1) are clamped to.
    cells.totalCount = 4;
    cells.onValueChanged.AddListener([this](float v) { values.push_back(v); });
  }
};
}  // namespace

TEST(CellScrollerTest, JumpSetsAtOnceAndRaisesOnceClamped) {
  Cells c;
  c.cells.JumpTo(2);
  EXPECT_FLOAT_EQ(c.cells.position(), 2);
  c.cells.JumpTo(9);
  EXPECT_FLOAT_EQ(c.cells.position(), 3);
  c.cells.JumpTo(-1);
  EXPECT_FLOAT_EQ(c.cells.position(), 0);
  c.h.Step(5);
  EXPECT_EQ(c.values, (std::vector<float>{2, 3, 0}));
}

TEST(CellScrollerTest, ScrollTweensOnTheUnscaledClockAndEndsOnTheCell) {
  Cells c;
  // Scaled time stands still from here on, so the scroll can only advance on the unscaled clock.
  c.h.SetTimeScale(0);
  c.h.Step();
  c.cells.ScrollTo(3, 0.5f);
  c.h.Step(10);
  EXPECT_GT(c.cells.position(), 0);
  EXPECT_LT(c.cells.position(), 3);
  c.h.Step(30);
  EXPECT_FLOAT_EQ(c.cells.position(), 3);
  EXPECT_FALSE(c.cells.scrolling());
  EXPECT_GE(c.values.size(), 25u);   // one per step
  for (std::size_t i = 1; i < c.values.size(); ++i) EXPECT_GE(c.values[i], c.values[i - 1]);
  // Beyond the last cell: clamped; a jump mid-scroll stops the scroll.
  c.cells.ScrollTo(0, 1);
  c.h.Step(5);
  c.cells.JumpTo(1);
  c.h.Step(120);
  EXPECT_FLOAT_EQ(c.cells.position(), 1);
  c.cells.ScrollTo(10, 0.2f);
  c.h.Step(30);
  EXPECT_FLOAT_EQ(c.cells.position(), 3);
}
