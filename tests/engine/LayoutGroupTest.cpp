/*
 * Checks the positions and sizes that the layout groups give their children, and the size a
 * ContentSizeFitter gives the group itself. Each test builds a group under a canvas, lets a frame
 * step or a forced rebuild run the layout, then compares rects with sums worked out by hand.
 * Setting a property or adding a child shows in the rects only after that layout pass, so the pass
 * must come before the checks.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/UiTestScene.h"

using namespace uitest;
using engine::testing::Harness;

namespace {
// Upper-left corner of a rect in its parent's space, relative to the parent's upper-left.
Vector2 TopLeftInParent(RectTransform& child) {
  // The child's parent must itself be a RectTransform, since its rect is the frame of reference.
  auto* parent = dynamic_cast<RectTransform*>(child.parent());
  Rect pr = parent->rect();
  Rect r = child.rect();
  Vector3 p = child.localPosition();
  // Local y grows upwards while the result grows downwards. With the parent's top at 90 and a
  // child at y 50 whose rect reaches 20 above that, the child's top is at 70 and the result is 20.
  return {p.x + r.xMin() - pr.xMin(), pr.yMax() - (p.y + r.yMax())};
}
}  // namespace

TEST(LayoutGroupTest, VerticalListWithFitterSumsChildren) {
  Harness h;
  Canvas& c = MakeCanvas("C", "Default", 0);
  Image& list = MakeGraphic("List", c, {540, 960}, {300, 10});
  VerticalLayoutGroup& v = list.gameObject().AddComponent<VerticalLayoutGroup>();
  // The third value is the top padding and the fourth the bottom: the first row starts 20 down,
  // and 30 is added below the last.
  v.padding = {10, 10, 20, 30};
  v.spacing = 5;
  v.childForceExpandWidth = v.childForceExpandHeight = false;
  ContentSizeFitter& fit = list.gameObject().AddComponent<ContentSizeFitter>();
  // Replaces the list's starting height of 10 with the sum of its contents.
  fit.verticalFit = ContentSizeFitter::PreferredSize;
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 3; ++i)
    rows.push_back(
        MakeGraphic("Row" + std::to_string(i), list, {0, 0}, {100, 40}).gameObject().rectTransform());
  // This row and the next are 500 high, so counting either by mistake would throw the height far
  // off.
  MakeGraphic("Hidden", list, {0, 0}, {100, 500}).gameObject().SetActive(false);
  MakeGraphic("Ignored", list, {0, 0}, {100, 500}).gameObject().AddComponent<LayoutElement>().ignoreLayout =
      true;
  h.Step();
  // 20 + 120 + 10 + 30 = 180: three rows and the two gaps between them, with no gap after the
  // last.
  EXPECT_FLOAT_EQ(list.gameObject().rectTransform()->rect().height, 20 + 3 * 40 + 2 * 5 + 30);
  for (int i = 0; i < 3; ++i) {
    Vector2 tl = TopLeftInParent(*rows[static_cast<size_t>(i)]);
    EXPECT_FLOAT_EQ(tl.x, 10) << i;
    // Each row starts 45 below the one before, its height of 40 plus the spacing of 5, so the rows
    // are at 20, 65 and 110.
    EXPECT_FLOAT_EQ(tl.y, 20 + 45.0f * static_cast<float>(i)) << i;
  }
  // Reversed arrangement; a new child is laid out at the next canvas update.
  v.reverseArrangement = true;
  MakeGraphic("Row3", list, {0, 0}, {100, 40});
  h.Step();
  // With four rows reversed, Row3 is on top and Row2 comes second, at 65. The height grows by one
  // row and one gap to 225.
  EXPECT_FLOAT_EQ(TopLeftInParent(*rows[2]).y, 20 + 45);
  EXPECT_FLOAT_EQ(list.gameObject().rectTransform()->rect().height, 20 + 4 * 40 + 3 * 5 + 30);
}

TEST(LayoutGroupTest, HorizontalRowAlignsAndControlsSizes) {
  Harness h;
  Canvas& c = MakeCanvas("C", "Default", 0);
  Image& row = MakeGraphic("Row", c, {540, 960}, {500, 100});
  HorizontalLayoutGroup& g = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  g.spacing = 10;
  g.childAlignment = engine::ui::TextAnchor::MiddleCenter;
  g.childForceExpandWidth = g.childForceExpandHeight = false;
  RectTransform& a = *MakeGraphic("A", row, {0, 0}, {100, 50}).gameObject().rectTransform();
  RectTransform& b = *MakeGraphic("B", row, {0, 0}, {100, 50}).gameObject().rectTransform();
  h.Step();
  // 210 wide in 500: centred, so it starts at 145; vertically centred too.
  EXPECT_FLOAT_EQ(TopLeftInParent(a).x, 145);
  // A starts at 145 and is 100 wide, and the gap is 10, so B starts at 255.
  EXPECT_FLOAT_EQ(TopLeftInParent(b).x, 255);
  EXPECT_FLOAT_EQ(TopLeftInParent(a).y, 25);

  g.childControlWidth = true;
  g.childForceExpandWidth = true;   // the children share the width
  b.gameObject().AddComponent<LayoutElement>().preferredWidth = 200;
  h.Step();
  // A now counts as preferring 0 and B as 200, so with the gap 210 of the 500 is used. The 290
  // left over is split evenly: A gets 145 and B 345, which with the gap fills the row exactly.
  EXPECT_FLOAT_EQ(a.rect().width, 0 + (500 - 210 + 10 - 10) / 2.0f);
  EXPECT_FLOAT_EQ(b.rect().width, 200 + (500 - 210) / 2.0f);
}

TEST(LayoutGroupTest, TextChildrenUseTheFixedMetric) {
  Harness h;
  Canvas& c = MakeCanvas("C", "Default", 0);
  Image& box = MakeGraphic("Box", c, {540, 960}, {10, 10});
  HorizontalLayoutGroup& g = box.gameObject().AddComponent<HorizontalLayoutGroup>();
  g.childControlWidth = g.childControlHeight = true;
  g.childForceExpandWidth = g.childForceExpandHeight = false;
  ContentSizeFitter& fit = box.gameObject().AddComponent<ContentSizeFitter>();
  fit.horizontalFit = fit.verticalFit = ContentSizeFitter::PreferredSize;
  Text& t = MakeGraphic<Text>("Label", box);
  t.fontSize(20);
  // The tags must not be measured: five letters at size 20 and 0.55 of the size each make 55 wide.
  t.text("<b>hello</b>");
  // Measured at once, without waiting for the frame.
  LayoutRebuilder::ForceRebuildLayoutImmediate(*box.gameObject().rectTransform());
  EXPECT_FLOAT_EQ(box.gameObject().rectTransform()->rect().width, 5 * 20 * 0.55f);
  EXPECT_FLOAT_EQ(box.gameObject().rectTransform()->rect().height, 24);
}

TEST(LayoutGroupTest, GridFillsRowsFromTheUpperLeft) {
  Harness h;
  Canvas& c = MakeCanvas("C", "Default", 0);
  Image& grid = MakeGraphic("Grid", c, {540, 960}, {350, 10});
  GridLayoutGroup& g = grid.gameObject().AddComponent<GridLayoutGroup>();
  g.cellSize = {100, 80};
  g.spacing = {10, 5};
  g.constraint = GridLayoutGroup::FixedColumnCount;
  // Three columns need 3 * 100 + 2 * 10 = 320, which fits in the width of 350.
  g.constraintCount = 3;
  grid.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::PreferredSize;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i)
    cells.push_back(
        MakeGraphic("Cell" + std::to_string(i), grid, {0, 0}, {1, 1}).gameObject().rectTransform());
  h.Step();
  // Five cells in three columns make two rows, so 80 * 2 plus one gap of 5 gives 165.
  EXPECT_FLOAT_EQ(grid.gameObject().rectTransform()->rect().height, 80 * 2 + 5);
  // The cells were created 1 by 1, so this width can only come from cellSize.
  EXPECT_FLOAT_EQ(cells[4]->rect().width, 100);
  EXPECT_FLOAT_EQ(TopLeftInParent(*cells[1]).x, 110);
  // Index 4 falls in the second row, second column: 100 + 10 across and 80 + 5 down.
  EXPECT_FLOAT_EQ(TopLeftInParent(*cells[4]).x, 110);
  EXPECT_FLOAT_EQ(TopLeftInParent(*cells[4]).y, 85);
}
