/*
 * Exercises formatting through two entry points: Format fills {index,width:spec} placeholders in a
 * text, and FormatValue applies one spec to one argument. Tables pin the default texts, the N and
 * P forms and the custom patterns. For a bad spec Format returns its whole format unchanged and
 * FormatValue the plain text of the value, with one warning each. LogCapture collects those
 * warnings, so it has to be created before the calls it judges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/system/BigInteger.h"
#include "engine/system/DateTime.h"
#include "engine/system/Format.h"
#include "engine/testing/LogCapture.h"

using engine::BigInteger;
using engine::DateTime;
using engine::Format;
using engine::FormatArg;
using engine::FormatValue;

namespace {

TEST(FormatTest, CompositeSyntax) {
  EXPECT_EQ(Format("{0:00}", 5), "05");
  EXPECT_EQ(Format("{0:N0}", 1234567), "1,234,567");
  EXPECT_EQ(Format("EraBack{0:00}", 3), "EraBack03");
  EXPECT_EQ(Format("{1} of {0}", 10, "three"), "three of 10");
  EXPECT_EQ(Format("{0}{0}", 'x'), "xx");
  // Doubled braces stand for literal ones, so the inner {0} is still a placeholder.
  EXPECT_EQ(Format("{{{0}}}", 7), "{7}");
  // A positive width pads on the left, a negative one on the right.
  EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
  EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
  // Spaces around the width are accepted. The spec applies first, 1.25 to "1.3", and the padding
  // to four characters follows.
  EXPECT_EQ(Format("[{0, -4 :0.0}]", 1.25), "[1.3 ]");
  // The width is a minimum: longer text is never cut.
  EXPECT_EQ(Format("[{0,2}]", "long"), "[long]");
  EXPECT_EQ(Format("no placeholders"), "no placeholders");
  EXPECT_EQ(Format("{0} {1} {2}", true, false, std::string("s")), "True False s");
  EXPECT_EQ(Format("{0:0}%", 12.6), "13%");
}

TEST(FormatTest, MalformedFormatsWarnAndComeBackUnchanged) {
  // With the single argument 5, index 1 is out of range. The others have unbalanced braces, a
  // missing, negative or non-numeric index, a bad width, or a spec that is refused for an integer.
  const char* bad[] = {"{1}",   "{0",     "{0:00",  "x}",     "{a}",   "{}",      "{-1}",    "{0,}",
                       "{0,x}", "{0:X2}", "{0:D3}", "{0:F2}", "{0:C}", "{0:0{0}", "{0:N100}"};
  for (const char* f : bad) {
    SCOPED_TRACE(f);
    // A fresh capture for each format keeps the expected count at one.
    engine::testing::LogCapture log;
    EXPECT_EQ(Format(f, 5), f);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find(f), std::string::npos);  // names the format
    EXPECT_EQ(log.Errors(), 0);
  }
}

TEST(FormatTest, DefaultTexts) {
  struct Case {
    FormatArg arg;
    const char* text;
  };
  // A float is written with up to 7 significant digits and a double with up to 15, so 0.1 + 0.2
  // gives "0.3". Larger whole parts switch to the exponent form: 9999999.0f still fits,
  // 12345678.0f does not, and 1e15 has 16 digits. Very small values switch too, 1e-6f but not
  // 0.0001f. Negative zero loses its sign.
  const Case cases[] = {
      {12.0f, "12"},
      {1.5f, "1.5"},
      {1.234f, "1.234"},
      {0.1f * 3, "0.3"},  // binary noise absorbed at 7 digits
      {12345678.0f, "1.234568E+07"},
      {9999999.0f, "9999999"},
      {1e-6f, "1E-06"},
      {0.0001f, "0.0001"},
      {-2.5f, "-2.5"},
      {-0.0f, "0"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {1e15, "1E+15"},
      {123456789012345.0, "123456789012345"},
      {std::nan(""), "NaN"},
      {-INFINITY, "-Infinity"},
      {int64_t{-9223372036854775807 - 1}, "-9223372036854775808"},
      {std::numeric_limits<uint64_t>::max(), "18446744073709551615"},
      {uint8_t{200}, "200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatValue(c.arg, ""), c.text);
  }
  // Thirty digits exceed both 64 bits and the precision of a double, so a detour through either
  // would show in the text.
  const BigInteger big = BigInteger::Parse("-123456789012345678901234567890");
  EXPECT_EQ(Format("{0}", big), "-123456789012345678901234567890");
  EXPECT_EQ(Format("{0:N0}", big), "-123,456,789,012,345,678,901,234,567,890");
  EXPECT_EQ(Format("{0}", DateTime(2024, 3, 5, 14, 7, 9)), "03/05/2024 14:07:09");
}

TEST(FormatTest, NumberAndPercentSpecs) {
  struct Case {
    FormatArg arg;
    const char* spec;
    const char* text;
  };
  // N and P write two decimals when the spec gives no count. P scales by 100 before it rounds:
  // 0.125 becomes 12.5 and then "13%". Rounding can carry into a new group, as 999.996 to
  // "1,000.00", and the sign is settled after it, so -0.004 gives "0%".
  const Case cases[] = {
      {1234567.5, "N0", "1,234,568"},
      {1234567.5, "n", "1,234,567.50"},
      {1234.5678, "N2", "1,234.57"},
      {-1234.5, "N0", "-1,235"},  // half away from zero
      {2.5, "N0", "3"},
      {-0.4, "N0", "0"},  // never "-0"
      {999.996, "N2", "1,000.00"},
      {0, "N3", "0.000"},
      {123, "N0", "123"},
      {1000, "N1", "1,000.0"},
      {0.25, "P0", "25%"},
      {0.25, "p", "25.00%"},
      {0.12345, "P1", "12.3%"},
      {0.125, "P0", "13%"},
      {-0.004, "P0", "0%"},
      {12.5, "P0", "1,250%"},
      {0.1f * 3, "N7", "0.3000000"},
      {1, "P0", "100%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.spec << " -> " << c.text);
    EXPECT_EQ(FormatValue(c.arg, c.spec), c.text);
  }
}

TEST(FormatTest, CustomPatterns) {
  const BigInteger big = BigInteger::Pow(10, 20);  // arguments refer to their values: keep it alive
  struct Case {
    FormatArg arg;
    const char* spec;
    const char* text;
  };
  // A "0" forces a digit and a "#" shows one only if it is significant, which is why zero under
  // "#" is empty. Digits fill the places from the right, and surplus ones go out at the first
  // place, so 123 under "00" stays "123". Sections split by ";" serve positive, negative and zero
  // values; the negative section replaces the minus sign, so -5 under "0;(0)" is "(5)".
  const Case cases[] = {
      {3, "00", "03"},
      {123, "00", "123"},
      {-3, "00", "-03"},
      {1.5, "0.###", "1.5"},
      {2, "0.###", "2"},
      {0.1234, "0.###", "0.123"},
      {0.1235, "0.###", "0.124"},
      {1.25f, "0.#", "1.3"},
      {0.456, "0%", "46%"},
      {0.125, "0%", "13%"},
      {4.5, "0", "5"},
      {-4.5, "0", "-5"},
      {-0.2, "0", "0"},
      {0.5, "#.##", ".5"},
      {0, "#", ""},
      {0, "#0.0", "0.0"},
      {1234567, "#,##0", "1,234,567"},
      {1234567, "#,#", "1,234,567"},
      {1234567, "#,##0,", "1,235"},  // a comma before the point scales by 1000
      {12, "0.00", "12.00"},
      {1.5, "0.0#", "1.5"},
      {1.567, "0.0#", "1.57"},
      {1234, "0000000", "0001234"},
      {5, "'#'0", "#5"},
      {5, "\"n=\"0", "n=5"},
      {5, "\\#0", "#5"},
      {1234567890, "(###) ###-####", "(123) 456-7890"},
      {5, "0;(0)", "5"},
      {-5, "0;(0)", "(5)"},
      {0, "0;(0);zero", "zero"},
      {-0.001, "0;(0);zero", "zero"},  // rounds to zero: the zero section
      {-5, "0;;zero", "-5"},           // empty negative section: the first one with a sign
      {big, "#,##0", "100,000,000,000,000,000,000"},
      {7, "x0y", "x7y"},
      {12.345f, "0.00", "12.35"},  // from the 7 digits 12.34500, half away from zero
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.spec << " -> " << c.text);
    EXPECT_EQ(FormatValue(c.arg, c.spec), c.text);
  }
}

TEST(FormatTest, UnsupportedCustomPatternsFail) {
  // A symbol without support, a quote left open and a backslash with nothing to escape each void
  // the whole format.
  for (const char* spec : {"0\xE2\x80\xB0", "0'open", "0\\"}) {
    SCOPED_TRACE(spec);
    engine::testing::LogCapture log;
    const std::string f = std::string("{0:") + spec + "}";
    EXPECT_EQ(Format(f, 5), f);
    EXPECT_EQ(log.Warnings().size(), 1u);
  }
  engine::testing::LogCapture log;
  EXPECT_EQ(FormatValue(5, "X4"), "5");  // the plain text
  EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST(FormatTest, DatesAndOtherValues) {
  const DateTime t(2024, 3, 5, 9, 4, 0);
  // MM is the month and mm the minute; mixing them up would give 2024-04 and 09:03 here.
  EXPECT_EQ(Format("Saved {0:yyyy-MM-dd HH:mm}", t), "Saved 2024-03-05 09:04");
  EXPECT_EQ(Format("{0:MMMM d}", t), "March 5");
  engine::testing::LogCapture log;
  EXPECT_EQ(Format("{0:d}", t), "{0:d}");  // one-letter standard forms are not supported
  // Counted before the next two calls, so it covers just the refused date form.
  EXPECT_EQ(log.Warnings().size(), 1u);
  EXPECT_EQ(Format("{0:0000}", "text"), "text");  // specs do not apply to text
  EXPECT_EQ(Format("{0:N2}", true), "True");
}

}  // namespace
