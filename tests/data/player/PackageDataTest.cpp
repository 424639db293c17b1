/*
 * Checks that a purchase raises the count, moves the start time to 1970 and sets the remaining
 * time to -1, and that a clone has its own count property.
 */
#include <gtest/gtest.h>

#include "data/player/PackageData.h"

namespace {

TEST(PackageDataTest, BuyingCountsAndEndsTheOffer) {
  PackageData package(10002, 3, 638'450'000'000'000'000, 2);
  package.RemainTimeProperty.Value(3600);
  package.BuyPackage();
  EXPECT_EQ(package.BuyCount, 3);
  EXPECT_EQ(package.BuyCntProperty.Value(), 3);
  // Ticks are 100 ns steps from year 1, and this many lead to 1970-01-01 00:00.
  EXPECT_EQ(package.StartTime.Ticks(), 621'355'968'000'000'000);
  EXPECT_EQ(package.StartTime.Year(), 1970);
  EXPECT_EQ(package.RemainTimeProperty.Value(), -1);
}

TEST(PackageDataTest, CloneCarriesTheSavedValues) {
  PackageData package(10002, 3, 638'450'000'000'000'000, 2);
  package.BuyCntProperty.Value(4);
  auto copy = std::dynamic_pointer_cast<PackageData>(package.Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->PackageIdx, 10002);
  EXPECT_EQ(copy->PackagedRewardGroup, 3);
  EXPECT_EQ(copy->StartTime.Ticks(), 638'450'000'000'000'000);
  EXPECT_EQ(copy->BuyCntProperty.Value(), 4);
  copy->BuyCntProperty.Value(9);
  // The 9 went to the clone only; the source keeps the 4 set before cloning.
  EXPECT_EQ(package.BuyCount, 4);
}

}  // namespace
