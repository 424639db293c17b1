// A row's clear rewards as one list: read up to the shortest of the three lists, and the money reward
// of a first-try stage victory at the army's worth.
#include <gtest/gtest.h>

#include "battle_screens/BattleRewards.h"
#include "core/ProjectUtility.h"
#include "data/tables/generated/BattleStageData.h"
#include "data/tables/generated/SubjugationStageData.h"
#include "tests/support/BattleFixture.h"

namespace {

using BattleRewardsTest = BattleFixture;

// The type and value lists hold three entries and the index list two, so the list stops at two
// rewards. The type 1 and the value 99 at the end have no index to go with and are dropped.
TEST_F(BattleRewardsTest, ListsOfDifferentLengthsAreReadToTheShortestWithAWarning) {
  Kestovar::SubjugationStageData row;
  row.clear_reward_type({1, 3, 1});
  row.clear_reward_idx({4, 7});
  row.clear_reward_value({10, 2, 99});
  const auto rewards = Kestovar::BattleRewards::Of(&row);
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_EQ(rewards[1].type, 3);
  EXPECT_EQ(rewards[1].idx, 7);
  EXPECT_EQ(rewards[1].value, engine::BigInteger(2));
  EXPECT_GE(h.CountLogs(engine::LogType::Warning), 1);
  // The cast tells Of which kind of row the null pointer stands for. A null row gives an empty
  // list.
  EXPECT_TRUE(
      Kestovar::BattleRewards::Of(static_cast<const Kestovar::SubjugationStageData*>(nullptr)).empty());
}

TEST_F(BattleRewardsTest, OnlyTheMoneyRewardOfAFirstTryTakesTheArmysWorth) {
  Army(kMeleeUnit, 3);
  Kestovar::BattleStageData row;
  // Entry 0 alone pairs type 1 with index 1. Entry 1 shares its type and entry 2 its index, so a
  // rule that looked at just one of the two fields would replace the 20 or the 1 as well.
  row.clear_reward_type({1, 1, 3});
  row.clear_reward_idx({1, 3, 1});
  row.clear_reward_value({500, 20, 1});
  for (bool firstTry : {true, false}) {
    SCOPED_TRACE(firstTry);
    const auto rewards = Kestovar::BattleRewards::Of(&row, firstTry);
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_EQ(rewards[0].value, firstTry ? ProjectUtility::GetStageMoneyReward() : engine::BigInteger(500));
    EXPECT_EQ(rewards[1].value, engine::BigInteger(20));
    EXPECT_EQ(rewards[2].value, engine::BigInteger(1));
  }
}

}  // namespace
