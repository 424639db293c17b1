/*
 * Tests two sources of random numbers: Random, a global generator seeded by InitState, and Rng, a
 * generator object with its own state. Exact sequences pin the algorithm and its seeding, loops of
 * draws check the bounds, and a replay shows that one seed fixes all that follows. Since the state
 * of Random is shared, each test that draws from it seeds it first.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "engine/system/Random.h"
#include "engine/system/Rng.h"

using engine::Random;
using engine::Rng;

namespace {

TEST(RandomTest, SequenceIsPinnedForEveryMachine) {
  // Worked out independently from the published xoshiro128** and splitmix64 definitions.
  Rng a(12345);
  EXPECT_EQ(a.NextUInt32(), 0x89f4befdu);
  EXPECT_EQ(a.NextUInt32(), 0x94e95a78u);
  EXPECT_EQ(a.NextUInt32(), 0x7a8293bcu);
  EXPECT_EQ(a.NextUInt32(), 0xf0f3ccf8u);
  // A xoshiro state of all zeros would yield zeros forever, so seed 0 must be expanded into a
  // different state.
  Rng zero(0);
  EXPECT_EQ(zero.NextUInt32(), 0xdec9045du);

  Random::InitState(7);
  const int expected[] = {41, 36, 69, 83, 48};
  for (int e : expected) EXPECT_EQ(Random::Range(0, 100), e);
}

TEST(RandomTest, IntegerRangesExcludeTheTop) {
  Random::InitState(1);
  struct Case {
    int lo, hi;
  };
  // An empty or reversed range returns its lower bound, and {1, 2} can only give 1. The width of
  // the last range is 4294967295, which overflows an int and has to be computed in a wider or
  // unsigned type.
  const Case cases[] = {{0, 2}, {-6, 6}, {1, 2},
                        {5, 5}, {5, 3},  {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
    for (int i = 0; i < 2000; ++i) {
      const int v = Random::Range(c.lo, c.hi);
      if (c.hi <= c.lo) {
        ASSERT_EQ(v, c.lo);
      } else {
        ASSERT_GE(v, c.lo);
        ASSERT_LT(v, c.hi);
      }
    }
  }
}

TEST(RandomTest, IntegerDrawsAreEven) {
  Random::InitState(99);
  std::array<int, 6> counts{};
  const int n = 60000;
  for (int i = 0; i < n; ++i) ++counts[static_cast<std::size_t>(Random::Range(0, 6))];
  double chi = 0;
  // Each of the six values is expected 10000 times; one that is off by 100 adds 100 * 100 / 10000
  // = 1. The fixed seed makes the sum the same on each run.
  for (int c : counts) chi += (c - n / 6.0) * (c - n / 6.0) / (n / 6.0);
  EXPECT_LT(chi, 20.5);  // 5 degrees of freedom, p = 0.001
  for (int c : counts) EXPECT_GT(c, 0);
}

TEST(RandomTest, FloatRangesIncludeBothEndsAndAcceptReversedBounds) {
  Random::InitState(3);
  for (int i = 0; i < 5000; ++i) {
    const float u = Random::value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    const float r = Random::Range(2.0f, 5.0f);
    ASSERT_GE(r, 2.0f);
    ASSERT_LE(r, 5.0f);
    const float rev = Random::Range(5.0f, 2.0f);  // draws from [2, 5] as well
    ASSERT_GE(rev, 2.0f);
    ASSERT_LE(rev, 5.0f);
  }
  EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

TEST(RandomTest, SeedingMakesEverythingRepeat) {
  auto draw = [] {
    // Has to come before child is built: child takes its seed from the global generator, and a
    // later InitState would leave it different on each call.
    Random::InitState(42);
    Rng child;  // seeded from the global generator
    std::array<double, 6> v{};
    v[0] = Random::Range(0, 1000);
    v[1] = Random::Range(-1.0f, 1.0f);
    v[2] = child.Next(10);
    v[3] = child.Next(-5, 5);
    v[4] = child.NextDouble();
    v[5] = child.Next();
    return v;
  };
  EXPECT_EQ(draw(), draw());
}

TEST(RandomTest, RngRanges) {
  Rng r(5);
  for (int i = 0; i < 2000; ++i) {
    const double d = r.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    ASSERT_GE(r.Next(), 0);
    const int k = r.Next(3);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 3);
  }
  // Without room for a draw, the limit forms return 0 and the range form its lower bound.
  EXPECT_EQ(r.Next(0), 0);
  EXPECT_EQ(r.Next(-3), 0);
  EXPECT_EQ(r.Next(4, 4), 4);
  EXPECT_EQ(r.NextBelow(0), 0u);
}

}  // namespace
