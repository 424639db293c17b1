/*
 * Checks the conversion of colours to hex text and back, with rounding and clamping one way and
 * the accepted notations and rejected texts the other way.
 */
#include "engine/ui/ColorUtility.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::ui::ColorUtility;

TEST(ColorUtilityTest, ToHtmlStringRounds) {
  struct Case { Color color; const char* rgb; const char* rgba; };
  const Case cases[] = {
      {{1, 1, 1, 1}, "FFFFFF", "FFFFFFFF"},
      {{1, 0, 0, 1}, "FF0000", "FF0000FF"},
      {{0, 0, 0, 0}, "000000", "00000000"},
      {{0.5f, 0.5f, 0.5f, 0.5f}, "808080", "80808080"},     // 127.5 rounds to even: 128
      {{2, -1, 0.2f, 1}, "FF0033", "FF0033FF"},             // clamped; 51
      {{0.00196078f, 0, 0, 1}, "000000", "000000FF"},       // 0.49999 rounds down
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(c.color), c.rgb);
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(c.color), c.rgba);
  }
}

TEST(ColorUtilityTest, ParsesHexFormsAndNames) {
  struct Case { const char* text; int r, g, b, a; };
  // Short forms double each digit, so "#F80" reads as FF 88 00 and its green is 136. Without alpha
  // digits the alpha is 255; "40" gives 64. As in CSS, "green" is the half-bright one and "lime"
  // the full 255.
  const Case cases[] = {
      {"#FF8000", 255, 128, 0, 255}, {"#ff800040", 255, 128, 0, 64}, {"#F80", 255, 136, 0, 255},
      {"red", 255, 0, 0, 255},       {"orange", 255, 165, 0, 255},   {"grey", 128, 128, 128, 255},
      {"gray", 128, 128, 128, 255},  {"lime", 0, 255, 0, 255},       {"green", 0, 128, 0, 255},
  };
  for (const Case& c : cases) {
    Color color{};
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, color)) << c.text;
    EXPECT_NEAR(color.r * 255, c.r, 1e-3) << c.text;
    EXPECT_NEAR(color.g * 255, c.g, 1e-3) << c.text;
    EXPECT_NEAR(color.b * 255, c.b, 1e-3) << c.text;
    EXPECT_NEAR(color.a * 255, c.a, 1e-3) << c.text;
  }
}

TEST(ColorUtilityTest, RejectsMalformedTextAndKeepsTheColour) {
  for (const char* text :
       {"", "#", "#12", "#12345", "#1234567", "#GG0000", "FF0000", "reddish", "#FF00001"}) {
    // Values that no failed parse would leave by chance: the output must stay untouched, not be
    // reset to black or white.
    Color color{0.25f, 0.5f, 0.75f, 1};
    EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, color)) << text;
    EXPECT_EQ(color.r, 0.25f);
    EXPECT_EQ(color.b, 0.75f);
  }
}
