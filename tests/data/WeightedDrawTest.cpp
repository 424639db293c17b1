/*
 * Pins how a list of weights turns into an index: positions run from 1 to the total, a candidate
 * covers as many positions as its weight, and -1 means that nothing was hit. Pick is checked with
 * chosen positions, Draw through the engine's random state.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "data/tables/WeightedDraw.h"
#include "engine/system/Random.h"

using Kestovar::WeightedDraw;

TEST(WeightedDrawTest, EachDrawLandsOnTheCandidateCoveringIt) {
  // Index 0 covers positions 1 to 3 and index 2 covers 4 and 5. Index 1 covers none, and 0 and 6
  // lie outside the total of 5.
  const std::vector<int32_t> weights{3, 0, 2};
  struct Case {
    int64_t x;
    int expected;
  };
  for (const Case& c :
       {Case{0, -1}, Case{1, 0}, Case{2, 0}, Case{3, 0}, Case{4, 2}, Case{5, 2}, Case{6, -1}}) {
    EXPECT_EQ(WeightedDraw::Pick(weights, c.x), c.expected) << "x = " << c.x;
  }
  EXPECT_EQ(WeightedDraw::Total(weights), 5);
}

TEST(WeightedDrawTest, NothingIsDrawnWithoutCandidatesOrWeight) {
  EXPECT_EQ(WeightedDraw::Draw(std::vector<int32_t>{}), -1);
  EXPECT_EQ(WeightedDraw::Draw(std::vector<int32_t>{0, 0, 0}), -1);
  EXPECT_EQ(WeightedDraw::Pick(std::vector<int32_t>{0, 0}, 1), -1);
}

TEST(WeightedDrawTest, ANegativeWeightCountsAsZero) {
  // Counted as -2 the running sum would fall back and x = 2 would match the third candidate as well.
  const std::vector<int32_t> weights{3, -2, 2};
  EXPECT_EQ(WeightedDraw::Total(weights), 5);
  EXPECT_EQ(WeightedDraw::Pick(weights, 2), 0);
  EXPECT_EQ(WeightedDraw::Pick(weights, 4), 2);
  EXPECT_EQ(WeightedDraw::Draw(std::vector<int32_t>{-4, 0}), -1);
}

TEST(WeightedDrawTest, DrawsReachEveryWeightedCandidateAndNeverAZeroOne) {
  // The fixed seed makes the 200 draws repeatable, so the set comparison cannot fail by chance.
  engine::Random::InitState(12345);
  const std::vector<int32_t> weights{3, 0, 2};
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(WeightedDraw::Draw(weights));
  EXPECT_EQ(seen, (std::set<int>{0, 2}));
}
