/*
 * Checks how text becomes integers and reals, and the string helpers that split, join, trim and
 * count UTF-8. The Try functions return whether the text was accepted and write their output only
 * then; the tables start each output at -99 to show that a failure leaves it alone. Surrounding
 * whitespace and one sign are accepted, but no digit grouping, hexadecimal or trailing text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/system/Parse.h"
#include "engine/system/Strings.h"

using engine::Parse;

namespace {

TEST(ParseTest, Integers) {
  // Each width has its own verdict, because a text such as 2147483648 is too large for 32 bits and
  // fine for 64.
  struct Case {
    const char* text;
    bool okInt;
    int32_t i;
    bool okLong;
    int64_t l;
  };
  const Case cases[] = {
      {"42", true, 42, true, 42},
      {"  -17 \t", true, -17, true, -17},
      {"+5", true, 5, true, 5},
      {"007", true, 7, true, 7},
      {"2147483647", true, 2147483647, true, 2147483647},
      {"-2147483648", true, std::numeric_limits<int32_t>::min(), true, -2147483648LL},
      {"2147483648", false, 0, true, 2147483648LL},
      {"9223372036854775807", false, 0, true, std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808", false, 0, true, std::numeric_limits<int64_t>::min()},
      {"9223372036854775808", false, 0, false, 0},
      {"", false, 0, false, 0},
      {" ", false, 0, false, 0},
      {"-", false, 0, false, 0},
      {"1,000", false, 0, false, 0},
      {"1.0", false, 0, false, 0},
      {"12a", false, 0, false, 0},
      {"0x1F", false, 0, false, 0},
      {"- 1", false, 0, false, 0},
      {"1 2", false, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t i = -99;
    int64_t l = -99;
    EXPECT_EQ(Parse::TryInt(c.text, i), c.okInt);
    EXPECT_EQ(i, c.okInt ? c.i : -99);
    EXPECT_EQ(Parse::TryLong(c.text, l), c.okLong);
    EXPECT_EQ(l, c.okLong ? c.l : -99);
  }
}

TEST(ParseTest, Reals) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // The two ends of the range differ: 1e-400 is too small and is accepted as 0, while 1e400 is too
  // large and is refused. Digits on one side of the point are enough, but an exponent needs digits
  // before and after its "e". Names for NaN and infinity are not numbers here.
  const Case cases[] = {
      {"1.5", true, 1.5},     {" -0.25 ", true, -0.25}, {"+3", true, 3},         {".5", true, 0.5},
      {"5.", true, 5},        {"1e3", true, 1000},      {"1.5E-2", true, 0.015}, {"2e+2", true, 200},
      {"1e-400", true, 0},    {"0.1", true, 0.1},       {"1e400", false, 0},     {"NaN", false, 0},
      {"Infinity", false, 0}, {"inf", false, 0},        {"1,5", false, 0},       {"1,000.5", false, 0},
      {"", false, 0},         {".", false, 0},          {"e5", false, 0},        {"1e", false, 0},
      {"1.5x", false, 0},     {"0x10", false, 0},       {"--1", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    double d = -99;
    EXPECT_EQ(Parse::TryDouble(c.text, d), c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(d, c.value);
    } else {
      EXPECT_EQ(d, -99);
    }
  }
  float f = 0;
  EXPECT_TRUE(Parse::TryFloat("0.1", f));
  EXPECT_EQ(f, 0.1f);  // rounded once, straight to single precision
  // Fits a double but exceeds the largest float, about 3.4e38, so the range check has to be the
  // one for single precision.
  EXPECT_FALSE(Parse::TryFloat("1e39", f));
  EXPECT_TRUE(Parse::TryFloat("1e-50", f));
  EXPECT_EQ(f, 0.0f);
  EXPECT_TRUE(Parse::TryFloat("3.4e38", f));
}

TEST(StringsTest, SplitJoinTrim) {
  using V = std::vector<std::string>;
  // N separators always give N + 1 pieces: empty text gives one empty piece, and the three in
  // ";a;;" give four. Empty pieces are kept, so a split followed by a join restores the text.
  EXPECT_EQ(engine::Split("", ';'), V{""});
  EXPECT_EQ(engine::Split("a;b", ';'), (V{"a", "b"}));
  EXPECT_EQ(engine::Split(";a;;", ';'), (V{"", "a", "", ""}));
  EXPECT_EQ(engine::Join(";", V{"a", "", "c"}), "a;;c");
  EXPECT_EQ(engine::Join(", ", V{}), "");
  // Whitespace inside the text stays.
  EXPECT_EQ(engine::Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(engine::Trim("   "), "");
}

TEST(StringsTest, Utf8Lengths) {
  struct Case {
    const char* text;
    int utf16, codePoints;
  };
  // The two counts differ only outside the basic plane, where UTF-16 needs a surrogate pair.
  // Malformed bytes count one each in both. The literal with the stray byte is written in two
  // parts because "b" is a hex digit and would otherwise be read as part of the escape.
  const Case cases[] = {
      {"", 0, 0},
      {"abc", 3, 3},
      {"\xC3\xA9", 1, 1},                  // é
      {"\xED\x95\x9C\xEA\xB8\x80", 2, 2},  // two Hangul syllables
      {"\xF0\x9F\x98\x80", 2, 1},          // an emoji outside the basic plane
      {"a\xFF"
       "b",
       3, 3},              // a stray byte counts as one
      {"\xE2\x82", 2, 2},  // truncated sequence
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(engine::Utf16Length(c.text), c.utf16);
    EXPECT_EQ(engine::CodePointCount(c.text), c.codePoints);
  }
}

}  // namespace
