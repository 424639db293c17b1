/*
 * Checks that a label keeps its markup as written, yet measures and draws only what is visible.
 * Sizes follow from the font size, and the drawn runs are read from the harness's draw list after
 * a step.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "tests/engine/UiTestScene.h"

using namespace uitest;
using engine::testing::Harness;

TEST(TextTest, KeepsMarkupAndMeasuresVisibleCharacters) {
  Harness h;
  Canvas& c = MakeCanvas("C", "Default", 0);
  Text& t = MakeGraphic<Text>("Label", c);
  t.fontSize(20);
  t.text("<color=#FF0000>12</color>/30");
  EXPECT_EQ(t.text(), "<color=#FF0000>12</color>/30");
  EXPECT_EQ(t.visibleText(), "12/30");
  EXPECT_FLOAT_EQ(t.preferredWidth(), 5 * 20 * 0.55f);
  EXPECT_FLOAT_EQ(t.preferredHeight(), 20 * 1.2f);
  // The longest line sets the width, counted in characters and not in bytes: 4 give 44, against 22
  // for "ab".
  t.text("ab\n\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\xEB\x9D\xBC");   // the second line has 4 Korean characters
  EXPECT_FLOAT_EQ(t.preferredWidth(), 4 * 20 * 0.55f);
  EXPECT_FLOAT_EQ(t.preferredHeight(), 2 * 20 * 1.2f);
  t.richText = false;
  t.text("<b>x</b>");
  EXPECT_EQ(t.visibleText(), "<b>x</b>");
}

TEST(TextTest, DrawsStyledRunsThatFadeWithTheText) {
  Harness h;
  Canvas& c = MakeCanvas("C", "Default", 0);
  Text& t = MakeGraphic<Text>("Label", c);
  t.text("Lv.<color=#00FF00>3</color>");
  t.color(Color(1, 1, 1, 0.5f));
  h.Step();
  const auto& item = h.lastDrawList().at(0);
  EXPECT_EQ(item.kind, engine::DrawItem::Label);
  ASSERT_EQ(item.runs.size(), 2u);
  EXPECT_EQ(item.runs[0].text, "Lv.");
  EXPECT_FLOAT_EQ(item.runs[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(item.runs[1].color.g, 1);
  EXPECT_FLOAT_EQ(item.runs[1].color.r, 0);
  // The tag replaces the colour but not the alpha, which still comes from the text.
  EXPECT_FLOAT_EQ(item.runs[1].color.a, 0.5f);
}
