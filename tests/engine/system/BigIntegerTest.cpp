/*
 * Checks an arbitrary-size integer, mostly against tables of literal results, across bytes,
 * decimal text, division, narrowing, doubles, comparison and arithmetic. Failure takes different
 * forms: Parse, FromDouble, FromRoundedHalfEven and Pow give zero and log a warning, the Try
 * functions return false, and a zero divisor gives a defined result without a warning. Where
 * warnings are counted, a LogCapture is created just ahead of the calls it should see.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/system/BigInteger.h"
#include "engine/testing/LogCapture.h"

using engine::BigInteger;

namespace {

// Bytes run from lowest to highest in two's complement, and the top bit of the last byte is the
// sign. 128 therefore needs an extra 0x00, because 0x80 alone reads as -128.
struct ByteCase {
  const char* value;
  std::vector<uint8_t> bytes;
};

// The rows sit on both sides of the points where the length changes. For example, -129 is 0xFF7F,
// stored as {0x7F, 0xFF}; without the last byte it would read as 127.
const ByteCase kByteCases[] = {
    {"0", {0x00}},
    {"1", {0x01}},
    {"-1", {0xFF}},
    {"127", {0x7F}},
    {"128", {0x80, 0x00}},
    {"-128", {0x80}},
    {"-129", {0x7F, 0xFF}},
    {"255", {0xFF, 0x00}},
    {"256", {0x00, 0x01}},
    {"-256", {0x00, 0xFF}},
    {"-255", {0x01, 0xFF}},
    {"32767", {0xFF, 0x7F}},
    {"32768", {0x00, 0x80, 0x00}},
    {"-32768", {0x00, 0x80}},
    {"-32769", {0xFF, 0x7F, 0xFF}},
    {"18446744073709551616", {0, 0, 0, 0, 0, 0, 0, 0, 0x01}},
    {"-9223372036854775808", {0, 0, 0, 0, 0, 0, 0, 0x80}},
};

TEST(BigIntegerTest, BytesBothWays) {
  for (const auto& c : kByteCases) {
    SCOPED_TRACE(c.value);
    BigInteger v = BigInteger::Parse(c.value);
    EXPECT_EQ(v.ToByteArray(), c.bytes);
    EXPECT_EQ(BigInteger::FromByteArray(c.bytes).ToString(), c.value);
  }
}

TEST(BigIntegerTest, FromByteArrayReadsNonShortestFormsAndEmpty) {
  EXPECT_TRUE(BigInteger::FromByteArray({}).IsZero());
  const std::vector<uint8_t> paddedPositive{0x05, 0x00, 0x00};
  // Extra 0xFF bytes at the top merely repeat the sign of a negative number, as 0x00 bytes do for
  // a positive one, so this is still -2.
  const std::vector<uint8_t> paddedNegative{0xFE, 0xFF, 0xFF};
  EXPECT_EQ(BigInteger::FromByteArray(paddedPositive), 5);
  EXPECT_EQ(BigInteger::FromByteArray(paddedNegative), -2);
}

TEST(BigIntegerTest, BytesRoundTripAroundPowersOfTwo) {
  // Steps of 7 (1, 8, 15, 22 and so on) put the power at every bit position within a byte. The
  // neighbours catch the changes of length: 2^15 - 1 takes two bytes and 2^15 takes three.
  for (int bits = 1; bits < 200; bits += 7) {
    BigInteger p = BigInteger::Pow(2, bits);
    for (const BigInteger& v : {p, p - 1, p + 1, -p, -p - 1, -p + 1}) {
      SCOPED_TRACE(v.ToString());
      auto bytes = v.ToByteArray();
      EXPECT_EQ(BigInteger::FromByteArray(bytes), v);
      // Shortest: dropping the top byte must change the value.
      if (bytes.size() > 1) {
        std::vector<uint8_t> shorter(bytes.begin(), bytes.end() - 1);
        EXPECT_NE(BigInteger::FromByteArray(shorter), v);
      }
    }
  }
}

TEST(BigIntegerTest, ParseAndText) {
  struct Case {
    const char* text;
    bool ok;
    const char* value;
  };
  const Case cases[] = {
      {"0", true, "0"},
      {"  42\t", true, "42"},
      {"+7", true, "7"},
      {"-0", true, "0"},
      {"007", true, "7"},  // not octal
      {"-123456789012345678901234567890", true, "-123456789012345678901234567890"},
      {"1000000000000000000", true, "1000000000000000000"},
      {"", false, nullptr},
      {"   ", false, nullptr},
      {"-", false, nullptr},
      {"1 2", false, nullptr},
      {"1e5", false, nullptr},
      {"0x10", false, nullptr},
      {"1,000", false, nullptr},
      {"--1", false, nullptr},
      {"1.0", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts at 99 so that the rows whose answer is 0 prove that TryParse wrote a result.
    BigInteger v = 99;
    EXPECT_EQ(BigInteger::TryParse(c.text, v), c.ok);
    if (c.ok) {
      EXPECT_EQ(v.ToString(), c.value);
    }
  }
}

TEST(BigIntegerTest, ParseFailureWarnsAndGivesZero) {
  engine::testing::LogCapture log;
  EXPECT_TRUE(BigInteger::Parse("abc").IsZero());
  EXPECT_EQ(log.Warnings().size(), 1u);
  EXPECT_EQ(log.Errors(), 0);
}

TEST(BigIntegerTest, ATextLongerThanAnyHeldNumberIsRefused) {
  // The limit counts digits and not the sign, so a minus in front of the longest text is still
  // accepted. Leading zeros do count: the last refused text below is a plus and 10001 zeros,
  // although its value is just 0.
  const std::string longest(BigInteger::MaxParseDigits, '9');
  BigInteger v;
  ASSERT_TRUE(BigInteger::TryParse("-" + longest, v));
  EXPECT_EQ(v.ToString(), "-" + longest);
  // A save or a cell of megabytes of digits would take hours to read.
  for (const std::string& text :
       {longest + "9", std::string(50'000'000, '1'), "+" + std::string(10001, '0')}) {
    // Traces the length, since one of these texts has 50 million characters.
    SCOPED_TRACE(text.size());
    EXPECT_FALSE(BigInteger::TryParse(text, v));
  }
}

TEST(BigIntegerTest, DivisionTruncatesAndZeroDivisorIsSafe) {
  struct Case {
    int64_t a, b, q, r;
  };
  // The quotient is cut towards zero and the remainder takes the sign of the dividend, so a = q *
  // b + r holds: -7 = -3 * 2 - 1. A zero divisor gives quotient 0 and remainder a, which keeps the
  // same equation true.
  const Case cases[] = {{7, 2, 3, 1}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1},
                        {5, 0, 0, 5}, {-5, 0, 0, -5},  {0, 0, 0, 0},   {6, 3, 2, 0}};
  engine::testing::LogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " / " + std::to_string(c.b));
    EXPECT_EQ(BigInteger(c.a) / BigInteger(c.b), c.q);
    EXPECT_EQ(BigInteger(c.a) % BigInteger(c.b), c.r);
  }
  EXPECT_TRUE(log.Warnings().empty());
}

TEST(BigIntegerTest, NarrowingSaturatesOrRefuses) {
  const BigInteger big = BigInteger::Parse("100000000000000000000");
  // 10^20 lies beyond the int64 range of about 9.2 * 10^18 on either side, so each sign lands on
  // its own limit.
  EXPECT_EQ(big.ToInt64Saturating(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ((-big).ToInt64Saturating(), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(BigInteger(int64_t{3'000'000'000}).ToInt32Saturating(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(BigInteger(int64_t{-3'000'000'000}).ToInt32Saturating(), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(BigInteger(-12).ToInt32Saturating(), -12);

  int32_t i = 5;
  // One past the int32 maximum is refused and leaves the output at 5, while the same magnitude
  // with a minus is the minimum and fits.
  EXPECT_FALSE(BigInteger(int64_t{2147483648}).TryToInt32(i));
  EXPECT_EQ(i, 5);
  EXPECT_TRUE(BigInteger(int64_t{-2147483648}).TryToInt32(i));
  EXPECT_EQ(i, std::numeric_limits<int32_t>::min());
  int64_t l = 0;
  EXPECT_FALSE(big.TryToInt64(l));
  EXPECT_TRUE(BigInteger(std::numeric_limits<int64_t>::min()).TryToInt64(l));
  EXPECT_EQ(l, std::numeric_limits<int64_t>::min());
}

TEST(BigIntegerTest, FromDouble) {
  struct Case {
    double d;
    const char* truncated;
    const char* halfEven;
  };
  // Exact halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The last literal is
  // 2^53 + 1, which no double can hold; it becomes ...992 before either function sees it.
  const Case cases[] = {
      {2.5, "2", "2"},
      {3.5, "3", "4"},
      {-2.5, "-2", "-2"},
      {-3.7, "-3", "-4"},
      {0.4, "0", "0"},
      {1e20, "100000000000000000000", "100000000000000000000"},
      {-1.5e19, "-15000000000000000000", "-15000000000000000000"},
      {9007199254740993.0, "9007199254740992", "9007199254740992"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d);
    EXPECT_EQ(BigInteger::FromDouble(c.d).ToString(), c.truncated);
    EXPECT_EQ(BigInteger::FromRoundedHalfEven(c.d).ToString(), c.halfEven);
  }
  // Created after the table loop, so the three warnings belong to the NaN and infinity calls
  // alone.
  engine::testing::LogCapture log;
  EXPECT_TRUE(BigInteger::FromDouble(std::nan("")).IsZero());
  EXPECT_TRUE(BigInteger::FromDouble(INFINITY).IsZero());
  EXPECT_TRUE(BigInteger::FromRoundedHalfEven(-INFINITY).IsZero());
  EXPECT_EQ(log.Warnings().size(), 3u);
}

TEST(BigIntegerTest, ComparesAgainstIntegersOfEveryWidth) {
  // Does not fit in int64, so comparing by narrowing to a signed 64-bit value would give wrong
  // answers below.
  const BigInteger v = BigInteger::Parse("18446744073709551615");  // uint64 max
  EXPECT_TRUE(v == std::numeric_limits<uint64_t>::max());
  EXPECT_TRUE(v > std::numeric_limits<int64_t>::max());
  EXPECT_TRUE(BigInteger(-1) < 0);
  EXPECT_TRUE(BigInteger(-1) < uint64_t{0});  // no wrap of the unsigned side
  EXPECT_TRUE(0 > BigInteger(-1));
  EXPECT_TRUE(BigInteger(5) >= int64_t{5});
  EXPECT_TRUE(BigInteger(5) != 6);
  EXPECT_LT(BigInteger(-10), BigInteger(3));
}

TEST(BigIntegerTest, ArithmeticAndHelpers) {
  BigInteger a = BigInteger::Pow(10, 30);
  EXPECT_EQ(a.ToString(), "1" + std::string(30, '0'));
  // The product is 10^60, so the intermediate value needs far more than 64 bits before the
  // division brings it back.
  EXPECT_EQ((a * a / a), a);
  EXPECT_EQ((a + 1 - a), 1);
  EXPECT_EQ(BigInteger(-5).Abs(), 5);
  EXPECT_EQ(BigInteger(-5).Sign(), -1);
  EXPECT_EQ(BigInteger(0).Sign(), 0);
  EXPECT_EQ(BigInteger::Pow(-2, 3), -8);
  EXPECT_EQ(BigInteger::Pow(7, 0), 1);
  EXPECT_DOUBLE_EQ(a.ToDouble(), 1e30);
  BigInteger c = 10;
  c += 5;
  c *= 2;
  c -= 1;
  c /= 4;
  c %= 4;
  EXPECT_EQ(c, 3);  // ((10+5)*2-1)/4 = 7, 7 % 4 = 3
  BigInteger copy = c;
  BigInteger moved = std::move(copy);
  EXPECT_EQ(moved, 3);
  engine::testing::LogCapture log;
  // A negative exponent would need a fraction, so the result is zero with a warning.
  EXPECT_TRUE(BigInteger::Pow(2, -1).IsZero());
  EXPECT_EQ(log.Warnings().size(), 1u);
}

}  // namespace
