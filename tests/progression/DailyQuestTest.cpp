/*
 * Checks how daily quest counters are fed, and what they set off in red dots and toasts. A test
 * writes quest rows and today's drawn quests, calls Create to attach the watchers, then changes
 * gems, runes, units or levels, or calls AddDailyQuestValue directly. Values present before Create
 * are the starting point and not progress. Nothing counts until the daily gate is open.
 */
#include <gtest/gtest.h>

#include "tests/progression/QuestFixture.h"

using engine::BigInteger;

namespace {

// Adds a main quest for creating units, so that one unit addition can be checked against both the
// main and the daily counter.
class DailyQuestTest : public QuestFixture {
 protected:
  DailyQuestTest() {
    Basic(QuestType::CreateUnit, 2);
    Quest(1, 1, QuestType::CreateUnit, 100);
  }
  int DailyDots() { return notifications->Count(Category::DailyQuest); }
};

TEST_F(DailyQuestTest, BeforeTutorialFourNothingCountsAndGemsGainedMeanwhileCountAsANetGainAfter) {
  for (auto t : {DailyQuestType::GetGem, DailyQuestType::GetEnergy, DailyQuestType::SP_KillEnemy,
                 DailyQuestType::ClearHidden, DailyQuestType::CreateUnit, DailyQuestType::UnitUpgrade,
                 DailyQuestType::UseRune}) {
    // A target of 1000 is far above what the test adds, so no quest completes along the way.
    Daily(t, 1000);
    Drawn(t);
  }
  // The baseline for the gem watcher, taken when Create runs.
  Gems(100);
  user().Rune.Value(BigInteger(50));
  quests().Create();
  quests().AddDailyQuestValue(DailyQuestType::SP_KillEnemy, 1);
  quests().AddDailyQuestValue(DailyQuestType::ClearHidden, 1);
  Gems(150);
  Gems(130);
  mode().Material().Value(40);
  AddUnits(2);
  stage().UpgradeData->meleeLevelProperty.Value(2);
  user().Rune.Value(BigInteger(10));
  // With the gate closed, neither the direct calls nor the watched changes move a counter.
  for (const auto& [idx, entry] : quest().DailyQuestValue)
    EXPECT_EQ(entry->prop.Value(), BigInteger(0)) << idx;
  EXPECT_EQ(DailyDots(), 0);

  OpenDailyGate();
  // Counted from the baseline of 100: the net gain of 30 made while closed plus these 5 gives 35.
  // Adding up each rise instead would give 55.
  Gems(135);
  EXPECT_EQ(DailyCount(DailyQuestType::GetGem), BigInteger(35));
  // Seven quests are drawn, but only the gem counter moved, so there is one dot.
  EXPECT_EQ(DailyDots(), 1);
  Gems(120);
  EXPECT_EQ(DailyCount(DailyQuestType::GetGem), BigInteger(35)) << "a loss is no gain";
  EXPECT_EQ(DailyDots(), 1);
}

TEST_F(DailyQuestTest, AMonsterDeathAddsOneToEachKillCounterDrawnToday) {
  OpenDailyGate();
  Drawn(DailyQuestType::SP_KillEnemy);
  Drawn(DailyQuestType::KillEnemy500);
  quests().Create();
  // The test feeds all three kill counters for one death, whether or not they were drawn.
  for (auto t : {DailyQuestType::SP_KillEnemy, DailyQuestType::KillEnemy200, DailyQuestType::KillEnemy500})
    quests().AddDailyQuestValue(t, 1);
  EXPECT_EQ(DailyCount(DailyQuestType::SP_KillEnemy), BigInteger(1));
  EXPECT_EQ(DailyCount(DailyQuestType::KillEnemy500), BigInteger(1));
  // Adding to a quest that was not drawn creates no entry for it.
  EXPECT_EQ(quest().GetDailyData(static_cast<int>(DailyQuestType::KillEnemy200)), nullptr);
  EXPECT_EQ(DailyDots(), 2);
}

TEST_F(DailyQuestTest, SpendingRunesRaisesTheRuneQuestAndItsRedDot) {
  OpenDailyGate();
  Daily(DailyQuestType::UseRune, 100);
  Drawn(DailyQuestType::UseRune);
  user().Rune.Value(BigInteger(100));
  quests().Create();
  // 100 to 60 is 40 runes spent. The 100 had to be set before Create to serve as the starting
  // amount.
  user().Rune.Value(BigInteger(60));
  EXPECT_EQ(DailyCount(DailyQuestType::UseRune), BigInteger(40));
  EXPECT_EQ(DailyDots(), 1);
  user().Rune.Value(BigInteger(90));
  EXPECT_EQ(DailyCount(DailyQuestType::UseRune), BigInteger(40));
  EXPECT_EQ(DailyDots(), 1) << "a gain changes nothing";
}

TEST_F(DailyQuestTest, SettingUpAddsNoUnitLevelsAndEachLevelGainedAddsOne) {
  OpenDailyGate();
  Drawn(DailyQuestType::UnitUpgrade);
  // Set before Create, so the levels already owned are not counted as upgrades made today.
  Levels(3, 2, 4);
  quests().Create();
  EXPECT_EQ(DailyCount(DailyQuestType::UnitUpgrade), BigInteger(0));
  // The ranged level goes from 2 to 3, one level gained.
  stage().UpgradeData->rangedLevelProperty.Value(3);
  EXPECT_EQ(DailyCount(DailyQuestType::UnitUpgrade), BigInteger(1));
  EXPECT_EQ(DailyDots(), 1);
}

TEST_F(DailyQuestTest, UnitsPutBackAfterABattleCountForNeitherUnitQuest) {
  OpenMainGate();
  OpenDailyGate();
  Drawn(DailyQuestType::CreateUnit);
  quests().Create();
  // The false marks these units as put back rather than created.
  AddUnits(2, false);
  EXPECT_EQ(Acc(QuestType::CreateUnit), BigInteger(0));
  EXPECT_EQ(DailyCount(DailyQuestType::CreateUnit), BigInteger(0));
  // Left on, the flag would also hide the real addition that follows.
  EXPECT_FALSE(quests().SkipCreateUnitQuest) << "counting is on again after the addition";
  AddUnits(1);
  EXPECT_EQ(Acc(QuestType::CreateUnit), BigInteger(1));
  EXPECT_EQ(DailyCount(DailyQuestType::CreateUnit), BigInteger(1));
}

TEST_F(DailyQuestTest, TheClaimedCountIsTakenAtEveryRebuildAndIsZeroAfterADraw) {
  OpenDailyGate();
  // Indexes 1 to 5 and 101 to 108 give 13 rows, the number of entries the reset below draws.
  for (int i = 1; i <= 5; ++i) Daily(static_cast<DailyQuestType>(i), 10, true);
  for (int i = 101; i <= 108; ++i) Daily(static_cast<DailyQuestType>(i), 10);
  Drawn(DailyQuestType::SP_ClearDailyQuest);
  // Drawn returns the stored entry, so this marks the quest as already claimed in the saved data.
  Drawn(DailyQuestType::SP_KillEnemy).receive = true;
  Drawn(DailyQuestType::ClearHidden).receive = true;
  Drawn(DailyQuestType::GetGem);
  quests().Create();
  // Worked out from the two claimed entries when Create runs, not from a saved count.
  EXPECT_EQ(DailyCount(DailyQuestType::SP_ClearDailyQuest), BigInteger(2));
  quest().ClearDailyQuest(static_cast<int>(DailyQuestType::GetGem));
  EXPECT_EQ(DailyCount(DailyQuestType::SP_ClearDailyQuest), BigInteger(3));

  quest().ResetDailyQuest();
  ASSERT_EQ(quest().DailyQuestValue.size(), 13u);
  // The new draw has no claimed quests, so the old count of 3 must not carry over.
  EXPECT_EQ(DailyCount(DailyQuestType::SP_ClearDailyQuest), BigInteger(0));
  quests().AddDailyQuestValue(DailyQuestType::KillEnemy200, 1);
  EXPECT_EQ(DailyCount(DailyQuestType::KillEnemy200), BigInteger(1)) << "the new draw is fed";
}

TEST_F(DailyQuestTest, ACounterCrossingItsTargetQueuesOneToastOnlyWhenItHasARow) {
  OpenDailyGate();
  Daily(DailyQuestType::KillEnemy200, 2);
  Drawn(DailyQuestType::KillEnemy200);
  Drawn(DailyQuestType::SP_KillEnemy);  // drawn, but its row is gone
  quests().Create();
  // Runs past the target of 2 on purpose: the second addition crosses it, and the third and fourth
  // must queue nothing more.
  for (int i = 0; i < 4; ++i) {
    quests().AddDailyQuestValue(DailyQuestType::KillEnemy200, 1);
    quests().AddDailyQuestValue(DailyQuestType::SP_KillEnemy, 1);
  }
  // Without a table row the counter still rises; there is just no target to announce.
  EXPECT_EQ(DailyCount(DailyQuestType::SP_KillEnemy), BigInteger(4));
  ASSERT_EQ(Toasts(), std::vector<std::string>{"daily_101"});
  const auto& noti = quests().notiQueue.front();
  // The toast keeps the value from before the crossing step, so it describes the move from 1 to 2.
  EXPECT_EQ(noti.prevValue, BigInteger(1));
  EXPECT_EQ(noti.maxValue, BigInteger(2));
  EXPECT_EQ(noti.type, 1);
}

// After a restart the watchers start from the saved counters: a quest done before is not announced.
TEST_F(DailyQuestTest, AQuestCompleteBeforeTheRestartIsNotAnnouncedAgain) {
  OpenDailyGate();
  Daily(DailyQuestType::KillEnemy200, 2);
  // Saved at 5 of 2: going on to 6 crosses no target, so no toast is due.
  Drawn(DailyQuestType::KillEnemy200).prop.Value(BigInteger(5));
  quests().Create();
  quests().AddDailyQuestValue(DailyQuestType::KillEnemy200, 1);
  EXPECT_TRUE(Toasts().empty());
}

}  // namespace
