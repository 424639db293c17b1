/*
 * Checks that Init copies CurIdx into CurIdxProperty and that UpgradeAdsFly still reaches both
 * after a second Init.
 */
#include <gtest/gtest.h>

#include "data/player/FlyAdsData.h"

namespace {

TEST(FlyAdsDataTest, TheLevelIsBoundToItsCopyAndRaisedThroughIt) {
  FlyAdsData fly;
  fly.CurIdx = 3;
  fly.Init();
  EXPECT_EQ(fly.CurIdxProperty.Value(), 3);
  fly.UpgradeAdsFly(4);
  EXPECT_EQ(fly.CurIdx, 4);
  fly.Init();
  fly.UpgradeAdsFly(5);
  EXPECT_EQ(fly.CurIdx, 5);
  EXPECT_EQ(fly.CurIdxProperty.Value(), 5);
}

}  // namespace
