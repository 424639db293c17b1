/*
 * Checks the ProjectUtility helpers that decide whether a feature is open, plus the time, farm,
 * era name, quest target and shuffle helpers. The fixture writes ContentsOpen rows and stage
 * records; gate tests then change the stage, era or tutorial state and ask again, so the order of
 * steps within a test matters. Time tests write moments relative to TimeSystem and read the
 * difference back.
 */
#include <gtest/gtest.h>

#include "core/ProjectUtility.h"
#include "data/player/EraData.h"
#include "data/player/FarmData.h"
#include "data/player/TimeSystem.h"
#include "data/tables/ContentsOpen.h"
#include "data/tables/Era.h"
#include "data/tables/Farm.h"
#include "data/tables/Quest.h"
#include "engine/platform/Preferences.h"
#include "tests/support/PlayerFixture.h"

namespace {

using Gate = ProjectUtility::ContentsOpenType;

class GateTest : public PlayerFixture {
 protected:
  // Shares its name with the alias above. Before :: the compiler looks up only types and
  // namespaces, so Gate::Review still finds the alias inside the tests.
  void Gate(int idx, int stageNum, int value) {
    auto row = std::make_shared<Kestovar::ContentsOpenData>();
    row->idx(idx);
    row->stage(stageNum);
    row->value(value);
    AddRow<Kestovar::ContentsOpen>(row, std::to_string(idx));
  }
  void Reach(int num, bool clear) {
    // The stage must be added first, because the clear flag lives on the record stored under that
    // key and the lookup would otherwise find nothing.
    stage().AddStageData({num, -1});
    std::shared_ptr<StageClearData> record;
    if (clear && stage().stageState.TryGetValue(Kestovar::StageKey{num, -1}, record)) record->clear.Value(true);
  }
};

// The three rows name the same stage 5, so the answers differ through value alone.
TEST_F(GateTest, RowRuleOpensOnReachOnClearOrNever) {
  Gate(1002, 5, 2);  // reached
  Gate(1004, 5, 1);  // cleared
  Gate(1005, 5, 3);  // never
  EXPECT_FALSE(ProjectUtility::IsContentsOpen(Gate::BattleSpeedToggle));
  Reach(5, false);
  EXPECT_TRUE(ProjectUtility::IsContentsOpen(Gate::BattleSpeedToggle));
  EXPECT_FALSE(ProjectUtility::IsContentsOpen(Gate::BattleExitBtn));
  Reach(5, true);
  EXPECT_TRUE(ProjectUtility::IsContentsOpen(Gate::BattleExitBtn));
  EXPECT_FALSE(ProjectUtility::IsContentsOpen(Gate::AdsFly));
  EXPECT_FALSE(ProjectUtility::IsContentsOpen(Gate::DailyShop));  // no row
}

TEST_F(GateTest, SubjugationOpensByTutorialOrByEra) {
  // For this gate 3 is compared with the current era, not read as the never rule: era 2 stays shut
  // and era 3 opens.
  Gate(10001, -1, 3);
  stage().EraState->CurrentEra = 2;
  EXPECT_FALSE(ProjectUtility::IsContentsOpen(Gate::OpenSubjugation));
  stage().EraState->CurrentEra = 3;
  EXPECT_TRUE(ProjectUtility::IsContentsOpen(Gate::OpenSubjugation));
  stage().EraState->CurrentEra = 1;
  ClearTutorial("11");
  EXPECT_TRUE(ProjectUtility::IsContentsOpen(Gate::OpenSubjugation));
}

TEST_F(GateTest, TutorialGatesFollowTheClearedKeys) {
  EXPECT_FALSE(ProjectUtility::IsContentsOpen(Gate::EraOpenTuto));
  ClearTutorial("4");
  ClearTutorial("review");
  EXPECT_TRUE(ProjectUtility::IsContentsOpen(Gate::EraOpenTuto));
  EXPECT_TRUE(ProjectUtility::IsContentsOpen(Gate::Review));
}

TEST_F(GateTest, StartTutorialSkipsTheMiddleRangeAndHiddenStages) {
  Gate(1001, 5, 2);   // inside 100..10000: skipped
  Gate(7, -1, 2);     // no stage
  Gate(9, 5, 2);
  Gate(10002, 5, 2);
  // Rows 9 and 10002 both match stage 5; the answer is 9.
  EXPECT_EQ(ProjectUtility::IsStartTutorial(5, -1), 9);
  EXPECT_EQ(ProjectUtility::IsStartTutorial(5, 2), -1);
  EXPECT_EQ(ProjectUtility::IsStartTutorial(6, -1), -1);
}

TEST_F(GateTest, StageClearTimeReadsWholeSecondsAndIgnoresBadValues) {
  const std::string key(ProjectUtility::SAVE_STAGE_CLEAR_TIME_KEY);
  EXPECT_EQ(ProjectUtility::GetDiffTimeByStageStartTime(), 0);
  // 90.5 seconds ago reads as 90 because the fraction is dropped; the spare half second also
  // tolerates a short delay between the two clock reads.
  const engine::DateTime stored = TimeSystem::GetCurTime().AddMilliseconds(-90500);
  engine::Preferences::SetString(key, std::to_string(stored.Ticks()));
  EXPECT_EQ(ProjectUtility::GetDiffTimeByStageStartTime(), 90);
  // Text that is not wholly an integer has to give 0, even when it starts with digits as 12ab and
  // 1.5 do.
  for (const char* bad : {"", "12ab", "1.5"}) {
    engine::Preferences::SetString(key, bad);
    EXPECT_EQ(ProjectUtility::GetDiffTimeByStageStartTime(), 0) << bad;
  }
}

TEST_F(GateTest, RemainingTimeGoesNegativeOncePassed) {
  const engine::DateTime now = TimeSystem::GetCurTime();
  EXPECT_EQ(ProjectUtility::RemainCalculatetime(now.AddSeconds(-61), 60), -1);
  // 10.9 elapsed seconds count as 10, so 60 - 10 leaves 50, where truncating the exact remainder
  // of 49.1 would give 49.
  EXPECT_EQ(ProjectUtility::RemainCalculatetime(now.AddMilliseconds(-10900), 60), 50);
}

TEST_F(GateTest, FarmRedDotIsMutedDuringTheFirstTutorial) {
  auto farm = std::make_shared<Kestovar::FarmData>();
  farm->order(stage().FarmState->NextOrder);
  farm->cost_value(10);
  farm->era_gourp(1);
  AddRow<Kestovar::Farm>(farm, std::to_string(farm->order()));
  mode().Material().Value(10);
  EXPECT_TRUE(ProjectUtility::HasFarmNoti());
  tutorial->active = "1";
  EXPECT_FALSE(ProjectUtility::HasFarmNoti());
  tutorial->active.clear();
  mode().Material().Value(9);
  EXPECT_FALSE(ProjectUtility::HasFarmNoti());  // and no next level row
}

// The number is one above the nearest row below the argument: 9 finds row 5 and gives 6, 5 finds
// row 2 and gives 3. With no lower row the argument itself is used, and the search must end
// without counting down through the integers.
TEST_F(GateTest, LastEraNameSearchStopsAtTheLowestRow) {
  for (int idx : {1, 2, 5}) {
    auto row = std::make_shared<Kestovar::EraData>();
    row->idx(idx);
    AddRow<Kestovar::Era>(row, std::to_string(idx));
  }
  EXPECT_EQ(ProjectUtility::GetLastEraNameKey(9), "str_era_name_6");
  EXPECT_EQ(ProjectUtility::GetLastEraNameKey(5), "str_era_name_3");
  EXPECT_EQ(ProjectUtility::GetLastEraNameKey(1), "str_era_name_1");  // nothing below: bounded
  EXPECT_EQ(ProjectUtility::GetLastEraNameKey(-2000000000), "str_era_name_-2000000000");
}

TEST_F(GateTest, QuestTargetSaturatesAt32Bits) {
  Kestovar::QuestData quest;
  quest.quest_value(engine::BigInteger::Parse("5000000000"));
  EXPECT_EQ(ProjectUtility::GetQuestMaxValue(quest), 2147483647);
  quest.quest_value(engine::BigInteger(1234));
  EXPECT_EQ(ProjectUtility::GetQuestMaxValue(quest), 1234);
}

TEST(ListRandomSortingTest, KeepsTheItemsAndEmptiesTheSource) {
  std::vector<int> empty;
  EXPECT_TRUE(ProjectUtility::ListRandomSorting(empty).empty());
  std::vector<int> items{1, 2, 3};
  auto shuffled = ProjectUtility::ListRandomSorting(items);
  EXPECT_TRUE(items.empty());
  // The order is random, so the result is sorted before it is compared.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, (std::vector<int>{1, 2, 3}));
}

}  // namespace
