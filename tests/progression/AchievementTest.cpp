/*
 * Checks the achievement system without a screen: which table rows become models, how progress is
 * counted, and how clears are stored. Init builds one list of achievements and one of daily
 * missions; after that, progress comes from watched player values or from AddProgress and
 * SetProgress. Both kinds are written to the player's data, in separate stores for achievements
 * and missions, and the tests read those stores directly. Rows go in before Init, and a currency
 * counts from the amount held when Init runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/player/IUserDataMode.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/Achievement.h"
#include "progression/AchievementSystem.h"
#include "tests/support/PlayerFixture.h"

namespace {

using Kind = AchievementModel::EAchievementType;
using engine::BigInteger;

class AchievementTest : public PlayerFixture {
 protected:
  AchievementSystem& system() { return root.AchievementSystem(); }

  // targetIdx picks what a goods row counts: the currency test uses 1 for gold, 3 for gems, and 7
  // for an index with nothing to watch. target is the amount that completes the tier.
  void Row(int idx, int order, Kind kind, int target, int targetIdx = 1, int group = 1) {
    auto row = std::make_shared<Kestovar::AchievementData>();
    row->idx(idx);
    row->order(order);
    row->type_group(group);
    row->achievement_type(static_cast<int>(kind));
    row->achievement_type_target_idx(targetIdx);
    row->achievement_type_count(BigInteger(target));
    row->achievement_reward_type(1);
    row->achievement_reward_id(3);
    row->achievement_reward_value(10 * order);
    AddRow<Kestovar::Achievement>(row, std::to_string(idx), std::to_string(order));
  }
  // Reads the player's dictionary itself rather than GetProgress, to show that a value was really
  // stored. The starting -1 equals no progress a test expects.
  BigInteger Saved(IUserDataMode::ProgressDictionary& d, int idx) {
    BigInteger v(-1);
    d.TryGetValue(idx, v);
    return v;
  }
};

TEST_F(AchievementTest, ClearedTiersAreStoredByTheirUniqueIdAndReadBack) {
  Row(25, 1, Kind::OpenCard, 1);
  Row(1003, 1, Kind::DailyClear, 1);
  system().Init();
  EXPECT_FALSE(AchievementSystem::IsClear(25, 4));
  // Tier 4 has no table row; the clear is recorded all the same.
  AchievementSystem::SetClear(25, 4);
  AchievementSystem::SetClear(1003, 1);
  AchievementSystem::SetClear(1003, 1);  // already there: still one entry
  // An achievement tier is stored as idx times 10000 plus order: 25 * 10000 + 4 = 250004.
  EXPECT_TRUE(mode().ClearAchievement().contains(250004));
  EXPECT_EQ(mode().ClearDaily().size(), 1u);
  // A daily mission is stored under its idx alone, without a tier.
  EXPECT_TRUE(mode().ClearDaily().contains(1003));
  EXPECT_TRUE(AchievementSystem::IsClear(25, 4));
  EXPECT_FALSE(AchievementSystem::IsClear(25, 3));
  EXPECT_TRUE(AchievementSystem::IsClear(1003, 7)) << "a daily mission is cleared whatever the tier";
}

TEST_F(AchievementTest, TheListsSkipIndexThousandAndAGapInTheTable) {
  Row(1, 1, Kind::OpenCard, 1);
  Row(3, 1, Kind::OpenCard, 1);  // no row of idx 2
  Row(1000, 1, Kind::DailyClear, 1);
  Row(1001, 1, Kind::DailyClear, 1);
  system().Init();
  EXPECT_TRUE(system().isInit);
  ASSERT_EQ(system().achievList.size(), 2u);
  // The gap at idx 2 takes no place in the list, so position 1 holds idx 3. Look models up by idx,
  // not by position.
  EXPECT_EQ(system().achievList[1]->idx, 3);
  EXPECT_EQ(system().GetAchievementModel(2), nullptr);
  // Index 1000 has a row but lies between the two ranges, so it gets no model.
  EXPECT_EQ(system().GetAchievementModel(1000), nullptr);
  ASSERT_EQ(system().dailyList.size(), 1u);
  EXPECT_EQ(system().dailyList[0]->idx, 1001);
  // Asking for the progress of an unknown idx gives 0 rather than failing.
  EXPECT_EQ(system().GetProgress(2), BigInteger(0));
  EXPECT_TRUE(log.Logged("no row for idx 2")) << "the gap is reported";
}

TEST_F(AchievementTest, CurrencyWatchesCountGainsAndSpendingApart) {
  Row(1, 1, Kind::GetGoods, 1000, 1);
  Row(2, 1, Kind::UseGoods, 1000, 1);
  Row(3, 1, Kind::GetGoods, 1000, 3);  // gems
  Row(4, 1, Kind::GetGoods, 1000, 7);  // nothing to watch
  // Set before Init, so these 100 are the starting point and not a gain: the later 600 counts as
  // 500.
  mode().Money().Value(BigInteger(100));
  system().Init();
  mode().Money().Value(BigInteger(600));
  EXPECT_EQ(system().GetProgress(1), BigInteger(500));
  EXPECT_EQ(system().GetProgress(2), BigInteger(0));
  // 600 to 400 is 200 spent, which goes to the UseGoods row and leaves the GetGoods row at 500.
  mode().Money().Value(BigInteger(400));
  EXPECT_EQ(system().GetProgress(1), BigInteger(500)) << "spending is no gain";
  EXPECT_EQ(system().GetProgress(2), BigInteger(200));
  EXPECT_EQ(system().GetProgress(3), BigInteger(0)) << "gold is not gems";
  user().Cash.Value(user().Cash.Value() + 30);
  EXPECT_EQ(system().GetProgress(3), BigInteger(30));
  EXPECT_EQ(system().GetProgress(4), BigInteger(0));
  // Every change is in the player's dictionary at once.
  EXPECT_EQ(Saved(mode().AchievementProgress(), 1), BigInteger(500));
  EXPECT_EQ(Saved(mode().AchievementProgress(), 2), BigInteger(200));
}

TEST_F(AchievementTest, ABeggarOnceAchievementStartsAtOneUntilItsValueIsSaved) {
  Row(1, 1, Kind::GetBeggarOnce, 1);
  Row(2, 1, Kind::GetBeggarGrade, 1);
  // Same kind as row 2 but with a target of 5: that row starts at 1 and this one at 0.
  Row(3, 1, Kind::GetBeggarGrade, 5);
  system().Init();
  EXPECT_EQ(system().GetProgress(1), BigInteger(1));
  EXPECT_EQ(system().GetProgress(2), BigInteger(1));
  EXPECT_EQ(system().GetProgress(3), BigInteger(0));
  EXPECT_EQ(Saved(mode().AchievementProgress(), 1), BigInteger(1)) << "the first value is saved";

  // A stored 0 must be told apart from no stored value, or the starting value of 1 would come
  // back.
  mode().AchievementProgress().Set(1, BigInteger(0));
  // Releasing and initialising again stands in for a restart, with the player's data kept.
  system().Release();
  system().Init();
  EXPECT_EQ(system().GetProgress(1), BigInteger(0)) << "the stored value wins";
}

TEST_F(AchievementTest, TiersAreClaimedInOrderAgainstTheAccumulatedProgress) {
  Row(7, 1, Kind::GetGoods, 100);
  Row(7, 2, Kind::GetGoods, 300);
  Row(7, 3, Kind::GetGoods, 900);
  system().Init();
  AchievementModel& m = *system().GetAchievementModel(7);
  EXPECT_EQ(m.GetOrder(), 1);
  EXPECT_FALSE(m.IsRewardOn());
  // Progress is shared by the tiers and not used up by a claim: the same 400 is measured against
  // 100, then 300, then 900.
  mode().Money().Value(mode().Money().Value() + BigInteger(400));
  EXPECT_TRUE(m.IsRewardOn());
  EXPECT_TRUE(system().CheckAchievementReddot());
  AchievementSystem::SetClear(7, 1);
  EXPECT_EQ(m.GetOrder(), 2);
  EXPECT_TRUE(m.IsRewardOn()) << "400 already reaches tier 2";
  // The ratio is not capped at 1, so a caller that fills a bar can receive more than a full one.
  EXPECT_DOUBLE_EQ(m.GetProgressAmount(), 400.0 / 300.0);
  AchievementSystem::SetClear(7, 2);
  // SetClear does not look at progress: tier 3 is recorded with 400 of its 900.
  AchievementSystem::SetClear(7, 3);
  EXPECT_EQ(m.GetOrder(), 3) << "all cleared: the tier count";
  EXPECT_FALSE(m.IsRewardOn());
  EXPECT_FALSE(system().CheckAchievementReddot());
}

TEST_F(AchievementTest, AddProgressReachesEveryModelOfTheKindOnly) {
  Row(1, 1, Kind::DailyClear, 5);
  Row(2, 1, Kind::OpenCard, 5);
  Row(1001, 1, Kind::DailyClear, 3);
  Row(1002, 1, Kind::DailyClear, 3);
  system().Init();
  system().AddProgress(Kind::DailyClear, BigInteger(1));
  EXPECT_EQ(system().GetProgress(1), BigInteger(1));
  EXPECT_EQ(system().GetProgress(1001), BigInteger(1));
  EXPECT_EQ(system().GetProgress(1002), BigInteger(1));
  EXPECT_EQ(system().GetProgress(2), BigInteger(0));
  // Mission progress is saved in the daily dictionary, apart from achievement progress.
  EXPECT_EQ(Saved(mode().DailyProgress(), 1002), BigInteger(1));
  // Sets the value instead of adding to it: the missions go from 1 to 3, exactly their target, and
  // reaching it is enough for the mark.
  system().SetProgress(Kind::DailyClear, BigInteger(3));
  EXPECT_TRUE(system().CheckDailyReddot());
}

TEST_F(AchievementTest, ANewDayEmptiesTheMissionsWithoutTouchingTheDailyReset) {
  Row(1001, 1, Kind::DailyClear, 3);
  system().Init();
  system().AddProgress(Kind::DailyClear, BigInteger(2));
  AchievementSystem::SetClear(1001, 1);
  // Kept to show at the end that the mission refresh and the general daily reset are tracked
  // separately.
  const engine::DateTime reset = mode().dailyResetTime();
  system().CheckDailyRefresh();
  EXPECT_EQ(system().GetProgress(1001), BigInteger(2)) << "the same day keeps them";

  // Moves the game clock to another calendar day, five minutes past midnight, which is what the
  // next check reacts to.
  TimeSystem::standardTime = engine::DateTime(2024, 3, 6, 0, 5, 0, 0, engine::DateTimeKind::Local);
  system().CheckDailyRefresh();
  EXPECT_EQ(system().GetProgress(1001), BigInteger(0));
  // The refresh drops the clear as well as the progress, so the mission can be claimed again.
  EXPECT_FALSE(AchievementSystem::IsClear(1001, 1));
  EXPECT_EQ(mode().dailyResetTime(), reset);
}

}  // namespace
