/*
 * Checks division helpers that return a defined value where plain C++ has undefined behaviour or
 * gives infinity or NaN. The integer forms cover a zero divisor and the smallest value divided by
 * -1; the real forms return a fallback, 0 unless given, when the quotient is not finite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/system/SafeMath.h"

namespace {

TEST(SafeMathTest, IntegerDivisionNeverFaults) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    int32_t a, b, q, r;
  };
  // A zero divisor gives quotient 0 and the dividend as remainder, so a = b * q + r still holds: 5
  // = 0 * 0 + 5. The remainder takes the sign of the dividend.
  const Case cases[] = {
      {7, 2, 3, 1}, {-7, 2, -3, -1},     {7, -2, -3, 1},     {5, 0, 0, 5},         {-5, 0, 0, -5},
      {0, 0, 0, 0}, {kMin, -1, kMax, 0}, {kMin, 1, kMin, 0}, {kMax, -1, -kMax, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
    EXPECT_EQ(engine::SafeDiv(c.a, c.b), c.q);
    EXPECT_EQ(engine::SafeMod(c.a, c.b), c.r);
    // In 64 bits 2147483648 is representable, so the one pair that saturates above gives its exact
    // quotient here.
    EXPECT_EQ(engine::SafeDiv(int64_t{c.a}, int64_t{c.b}),
              c.a == kMin && c.b == -1 ? int64_t{kMax} + 1 : c.q);
    EXPECT_EQ(engine::SafeMod(int64_t{c.a}, int64_t{c.b}), c.r);
  }
  constexpr int64_t kLongMin = std::numeric_limits<int64_t>::min();
  EXPECT_EQ(engine::SafeDiv(kLongMin, int64_t{-1}), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(engine::SafeMod(kLongMin, int64_t{-1}), 0);
  EXPECT_EQ(engine::SafeDiv(int64_t{9}, int64_t{0}), 0);
}

TEST(SafeMathTest, RealDivisionFallsBack) {
  EXPECT_FLOAT_EQ(engine::SafeDivF(1, 4), 0.25f);
  EXPECT_FLOAT_EQ(engine::SafeDivF(1, 0), 0);
  EXPECT_FLOAT_EQ(engine::SafeDivF(1, 0, 1), 1);
  EXPECT_FLOAT_EQ(engine::SafeDivF(0, 0, 1), 1);
  EXPECT_FLOAT_EQ(engine::SafeDivF(3e38f, 1e-10f, 1), 1);  // overflows to infinity
  EXPECT_FLOAT_EQ(engine::SafeDivF(NAN, 2, 7), 7);
  EXPECT_DOUBLE_EQ(engine::SafeDivD(1, 8), 0.125);
  // Negative zero is a zero divisor too.
  EXPECT_DOUBLE_EQ(engine::SafeDivD(1, -0.0, 2), 2);
  // The quotient would be 1e616, beyond a double, so the default fallback comes back.
  EXPECT_DOUBLE_EQ(engine::SafeDivD(1e308, 1e-308), 0);
}

}  // namespace
