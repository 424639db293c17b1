/*
 * Checks the markup reader through three functions: Strip gives the visible text, Parse gives runs
 * with colour, weight and size, and Prefix cuts after a number of visible characters. They share
 * one rule: a tag counts as markup only if it is known, has a valid value and is closed; otherwise
 * its characters are plain text, shown and counted as such.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::ui::RichText;

namespace {

// Differs from the tag colours used below, so a run that falls back to the base colour can be told
// apart.
const Color kBase{0.2f, 0.3f, 0.4f, 1};

// The tolerance absorbs the rounding of colour digits turned into fractions.
bool Same(Color a, Color b) {
  return std::abs(a.r - b.r) < 1e-6f && std::abs(a.g - b.g) < 1e-6f && std::abs(a.b - b.b) < 1e-6f &&
         std::abs(a.a - b.a) < 1e-6f;
}

}  // namespace

TEST(RichTextTest, StripKeepsOnlyVisibleCharacters) {
  struct Case { const char* markup; const char* visible; };
  const Case cases[] = {
      {"plain", "plain"},
      {"<color=#FF0000>12</color>/30", "12/30"},
      {"<color=#FF000080>half</color>", "half"},
      {"<color=\"#00FF00\">quoted</color>", "quoted"},
      {"<color=orange>named</color>", "named"},
      {"<b>bold</b> and <i>it</i> <size=40>big</size>", "bold and it big"},
      {"<b><color=red>nested</color></b>", "nested"},
      // Not markup: unknown tags, unbalanced tags, bad values, a lone bracket.
      {"<u>under</u>", "<u>under</u>"},
      {"<b>open only", "<b>open only"},
      {"close only</color>", "close only</color>"},
      {"<color=nope>x</color>", "<color=nope>x</color>"},
      {"<size=big>x</size>", "<size=big>x</size>"},
      {"a < b > c", "a < b > c"},
      {"1 <<b>2</b>", "1 <2"},
      {"<b>a<i>b</b>", "a<i>b"},
      {"", ""},
  };
  // In "<b>a<i>b</b>" the pair of b tags is markup while the unclosed i between them stays text:
  // one bad tag does not spoil the tags around it.
  for (const Case& c : cases) EXPECT_EQ(RichText::Strip(c.markup), c.visible) << c.markup;
}

TEST(RichTextTest, RunsCarryColourStyleAndSize) {
  auto runs = RichText::Parse("Lv.<color=#FF0000><b>12</b></color> <size=30>max</size>", kBase, 20);
  // "Lv.", "12", the space and "max". The space is a run of its own because the styles on either
  // side differ from the base.
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, "Lv.");
  EXPECT_TRUE(Same(runs[0].color, kBase));
  EXPECT_FALSE(runs[0].bold);
  EXPECT_EQ(runs[0].size, 20);
  EXPECT_EQ(runs[1].text, "12");
  EXPECT_TRUE(Same(runs[1].color, Color{1, 0, 0, 1}));
  EXPECT_TRUE(runs[1].bold);
  EXPECT_EQ(runs[2].text, " ");
  EXPECT_TRUE(Same(runs[2].color, kBase));
  EXPECT_EQ(runs[3].text, "max");
  EXPECT_EQ(runs[3].size, 30);
}

TEST(RichTextTest, NestedColoursRestoreTheOuterOne) {
  auto runs = RichText::Parse("<color=#0000FF>a<color=#00FF00>b</color>c</color>d", kBase, 10);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_TRUE(Same(runs[0].color, Color{0, 0, 1, 1}));
  EXPECT_TRUE(Same(runs[1].color, Color{0, 1, 0, 1}));
  EXPECT_TRUE(Same(runs[2].color, Color{0, 0, 1, 1}));
  EXPECT_TRUE(Same(runs[3].color, kBase));
}

TEST(RichTextTest, AlphaDigitsOfATagAreKept) {
  auto runs = RichText::Parse("<color=#FFFFFF80>x</color>", kBase, 10);
  ASSERT_EQ(runs.size(), 1u);
  // The last two digits, 80, are hexadecimal for 128, an alpha of about 0.502.
  EXPECT_NEAR(runs[0].color.a, 128 / 255.0f, 1e-6f);
}

TEST(RichTextTest, AdjacentPiecesOfOneStyleMerge) {
  auto runs = RichText::Parse("a<b></b>b<u>c", kBase, 10);
  // The empty bold pair yields no run, and "<u>" is not markup, so what is left has one style and
  // becomes one run.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "ab<u>c");
}

TEST(RichTextTest, PrefixCountsVisibleCharactersAndClosesOpenTags) {
  struct Case { const char* markup; int count; const char* prefix; };
  const Case cases[] = {
      {"hello", 0, ""},
      {"hello", 3, "hel"},
      {"hello", 99, "hello"},
      {"ab<color=#FF0000>cd</color>ef", 2, "ab"},
      {"ab<color=#FF0000>cd</color>ef", 3, "ab<color=#FF0000>c</color>"},
      {"ab<color=#FF0000>cd</color>ef", 5, "ab<color=#FF0000>cd</color>e"},
      {"ab<color=#FF0000>cd</color>ef", 6, "ab<color=#FF0000>cd</color>ef"},
      {"<b><i>xy</i>z</b>", 1, "<b><i>x</i></b>"},
      {"<b><i>xy</i>z</b>", 3, "<b><i>xy</i>z</b>"},
      // Code points, not bytes: a cut never splits a character.
      {"\xEC\x95\x88\xEB\x85\x95\xED\x95\x98\xEC\x84\xB8\xEC\x9A\x94", 2, "\xEC\x95\x88\xEB\x85\x95"},
      // Tags that are not markup are typed like the characters they show.
      {"<u>x</u>", 2, "<u"},
      {"<b>open", 2, "<b"},
  };
  for (const Case& c : cases) {
    // With a count of 2 the cut comes before the colour tag, so no empty pair is added; with 3 the
    // tag is open and gets closed. A count past the end gives the whole text. The Korean
    // characters take three bytes each, so 2 of them are 6 bytes.
    std::string got = RichText::Prefix(c.markup, c.count);
    EXPECT_EQ(got, c.prefix) << c.markup << " / " << c.count;
  }
}
