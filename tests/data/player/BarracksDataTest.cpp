/*
 * Checks that barracks 1 is open even when loaded with a false flag, and that SetOpend reaches the
 * IsOpend field.
 */
#include "data/player/BarracksData.h"

#include <gtest/gtest.h>

namespace {

TEST(BarracksDataTest, LoadedFlagsExceptTheFirstBarracks) {
  EXPECT_TRUE(BarracksData(1, false).IsOpend);
  EXPECT_FALSE(BarracksData(2, false).IsOpend);
  EXPECT_TRUE(BarracksData(3, true).OpenProperty.Value());
}

TEST(BarracksDataTest, OpeningWritesBack) {
  BarracksData barracks(2, false);
  barracks.SetOpend(true);
  EXPECT_TRUE(barracks.IsOpend);
}

}  // namespace
