/*
 * Covers rounding, conversion of reals to 32-bit and 64-bit integers, interpolation, periodic
 * functions and approximate comparison. The limits declared first are the expected results for
 * values that do not fit: conversions stop at the nearer end and turn NaN into 0, where a plain
 * C++ cast would be undefined.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/system/Mathf.h"

using engine::Mathf;

namespace {

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kLongMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kLongMin = std::numeric_limits<int64_t>::min();

TEST(MathfTest, RoundingToWholeNumbersIsHalfToEven) {
  struct Case {
    float v;
    int rounded, floor, ceil;
  };
  // Ties go to the even neighbour: 2.5 to 2, 3.5 to 4. The float just below 2.5 is no tie and goes
  // down. Floor and ceiling saturate in the same way as rounding.
  const Case cases[] = {
      {2.5f, 2, 2, 3},
      {3.5f, 4, 3, 4},
      {-2.5f, -2, -3, -2},
      {-3.5f, -4, -4, -3},
      {0.5f, 0, 0, 1},
      {1.5f, 2, 1, 2},
      {2.4999998f, 2, 2, 3},
      {-0.4f, 0, -1, 0},
      {1e10f, kIntMax, kIntMax, kIntMax},
      {-1e10f, kIntMin, kIntMin, kIntMin},
      {NAN, 0, 0, 0},
      {INFINITY, kIntMax, kIntMax, kIntMax},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(Mathf::RoundToInt(c.v), c.rounded);
    EXPECT_EQ(Mathf::FloorToInt(c.v), c.floor);
    EXPECT_EQ(Mathf::CeilToInt(c.v), c.ceil);
  }
  EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
  EXPECT_EQ(Mathf::Round(-3.5f), -4.0f);
}

TEST(MathfTest, RealToWholeHelpers) {
  struct Case {
    double v;
    int32_t even32, trunc32;
    int64_t even64, trunc64;
  };
  // Each value goes through both widths: 2147483648.0 saturates at 32 bits but fits in 64. The
  // value 9223372036854775808.0 is 2^63, one above kLongMax, and is also what kLongMax becomes as
  // a double, so a range check with ">" against that double would let it through.
  const Case cases[] = {
      {2.5, 2, 2, 2, 2},
      {3.5, 4, 3, 4, 3},
      {-2.7, -3, -2, -3, -2},
      {2147483647.4, kIntMax, kIntMax, 2147483647, 2147483647},
      {2147483648.0, kIntMax, kIntMax, 2147483648, 2147483648},
      {-2147483649.0, kIntMin, kIntMin, -2147483649, -2147483649},
      {1e19, kIntMax, kIntMax, kLongMax, kLongMax},
      {-1e19, kIntMin, kIntMin, kLongMin, kLongMin},
      {9223372036854775808.0, kIntMax, kIntMax, kLongMax, kLongMax},
      {NAN, 0, 0, 0, 0},
      {-INFINITY, kIntMin, kIntMin, kLongMin, kLongMin},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(engine::RoundHalfEvenToInt(c.v), c.even32);
    EXPECT_EQ(engine::TruncToInt(c.v), c.trunc32);
    EXPECT_EQ(engine::RoundHalfEvenToLong(c.v), c.even64);
    EXPECT_EQ(engine::TruncToLong(c.v), c.trunc64);
  }
  EXPECT_EQ(engine::RoundHalfEven(0.5), 0.0);
  EXPECT_EQ(engine::RoundHalfEven(-1.5), -2.0);
}

TEST(MathfTest, Interpolation) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 0.25f), 2.5f);
  // Lerp limits the fraction to 0..1, while LerpUnclamped goes on past the end.
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1);
  // A range without width has no position inside it; the result is 0 instead of a division by
  // zero.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 7), 0);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  // The last step is cut short at the target, 10 and not 12.
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  // The step is a distance; its direction comes from the target.
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
  EXPECT_FLOAT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
  EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1);
}

TEST(MathfTest, PeriodicHelpers) {
  EXPECT_FLOAT_EQ(Mathf::Repeat(7, 5), 2);
  // The result stays in the range from 0 for negative input too, where std::fmod would give -1.
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 5), 4);
  // The wave of length 2 has a period of 4. At 3 it is on the way down, 4 - 3 = 1, and at 5 on the
  // way up again, 5 - 4 = 1.
  EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
  EXPECT_FLOAT_EQ(Mathf::PingPong(5, 2), 1);
  // 10 - 350 = -340, and a full turn more gives the short way round, 20.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180);
}

TEST(MathfTest, SignAndApproximately) {
  // Zero counts as positive, so the sign is never 0.
  EXPECT_EQ(Mathf::Sign(0), 1);
  EXPECT_EQ(Mathf::Sign(-0.1f), -1);
  // The tolerance grows with the operands: a gap of 0.5 passes at a million, while 0.00001 fails
  // at 1. Near zero it is tiny but not empty, so equal zeros pass.
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  // The positive counterpart of kIntMin does not fit in 32 bits, so the result saturates.
  EXPECT_EQ(Mathf::Abs(kIntMin), kIntMax);
}

}  // namespace
