#include <gtest/gtest.h>

#include "core/ProjectUtility.h"
#include "data/tables/BattleMonster.h"
#include "data/tables/BattleStage.h"
#include "data/tables/SubjugationChapter.h"
#include "data/tables/SubjugationStage.h"
#include "tests/support/PlayerFixture.h"

namespace {

using Kestovar::BattleStageData;

class StageHelperTest : public PlayerFixture {
 protected:
  StageHelperTest() {
    Define("sp_correction_value", 100);  // C = 1
    // Plain monsters whose SP is their hit points: 5 and 7.
    Monster(1, 5000);
    Monster(2, 7000);
  }
  void Monster(int idx, int hp) {
    auto row = std::make_shared<Kestovar::BattleMonsterData>();
    row->idx(idx);
    row->hp(hp);
    row->sp(-1);
    row->grade(1);
    row->property_type(1);
    row->atk_speed(1000);
    AddRow<Kestovar::BattleMonster>(row, std::to_string(idx));
  }
  std::shared_ptr<BattleStageData> Stage(int num, int sub, std::vector<int32_t> monsters = {},
                                         std::vector<int32_t> counts = {}) {
    auto row = std::make_shared<BattleStageData>();
    row->stage_num(num);
    row->stage_sub(sub);
    row->monster_idx(std::move(monsters));
    row->appear_value(std::move(counts));
    return AddRow<Kestovar::BattleStage>(row, std::to_string(num), std::to_string(sub));
  }
  void SubjugationStage(int order, std::vector<int32_t> monsters, std::vector<int32_t> counts) {
    auto row = std::make_shared<Kestovar::SubjugationStageData>();
    row->order(order);
    row->monster_idx(std::move(monsters));
    row->appear_value(std::move(counts));
    AddRow<Kestovar::SubjugationStage>(row, std::to_string(order));
  }
  void Chapter(int chapter, int increase) {
    auto row = std::make_shared<Kestovar::SubjugationChapterData>();
    row->chapter(chapter);
    row->increase_value(increase);
    AddRow<Kestovar::SubjugationChapter>(row, std::to_string(chapter));
  }
};

// ---------------------------------------------------------------- stage combat power

TEST_F(StageHelperTest, StageSpSumsEachMonsterWithItsCount) {
  Stage(1, -1, {1, 2}, {2, 3});
  Stage(2, -1);
  Stage(3, -1, {1, 404, 2}, {1, 9, 1});  // a monster without a row adds nothing
  Stage(3, 1, {2}, {4});                 // a hidden stage has its own row
  struct Case {
    int number, sub, expected;
  };
  const Case cases[] = {{1, -1, 5 * 2 + 7 * 3}, {2, -1, 0}, {3, -1, 12}, {3, 1, 28}, {4, -1, -1}, {1, 1, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(ProjectUtility::GetMonsterStageSp(c.number, c.sub), c.expected) << c.number << "/" << c.sub;
  }
}

TEST_F(StageHelperTest, StageSpWithTooFewCountsKeepsThePartialSum) {
  Stage(1, -1, {1, 2, 1}, {2});
  EXPECT_EQ(ProjectUtility::GetMonsterStageSp(1, -1), 10);
  EXPECT_GE(log.Count(engine::LogType::Warning), 1);
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(StageHelperTest, SubjugationStageSpIsScaledByItsChapterAndRoundedHalfToEven) {
  SubjugationStage(1, {1}, {1});     // 5
  SubjugationStage(2, {2}, {1});     // 7
  SubjugationStage(3, {1, 2}, {2, 3});  // 31
  SubjugationStage(4, {1, 2}, {1});  // too few counts: 5 and a warning
  Chapter(1, 500);
  Chapter(2, 2000);
  struct Case {
    int chapter, stageIdx, expected;
  };
  const Case cases[] = {
      {1, 1, 2},   // 2.5
      {1, 2, 4},   // 3.5
      {1, 3, 16},  // 15.5
      {2, 3, 62},
      {1, 4, 2},
      {9, 1, -1},  // no chapter row
      {1, 9, -1},  // no stage row
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProjectUtility::GetMonsterStageSpSubjugation(c.chapter, c.stageIdx), c.expected)
        << c.chapter << "/" << c.stageIdx;
  }
  EXPECT_EQ(log.Errors(), 0);
}

// ---------------------------------------------------------------- hidden stages and fire stages

TEST_F(StageHelperTest, HiddenStageNameCountsHiddenStagesInStageOrder) {
  Stage(1, -1);
  Stage(3, 1);
  Stage(2, 1);
  Stage(2, 2);
  Stage(10001, 1);  // an event stage, not a hidden one
  Stage(5, -1);
  struct Case {
    int num, sub, expected;
  };
  const Case cases[] = {
      {2, 1, 1}, {2, 2, 1},  // the first of its number; the sub has no effect
      {3, 1, 3}, {3, 7, 3},  // after both hidden stages of 2, though listed before them
      {1, 1, 0},             // a main stage only
      {10001, 1, 0}, {7, 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProjectUtility::GetHiddenStageName(c.num, c.sub), c.expected) << c.num << "/" << c.sub;
  }
}

TEST_F(StageHelperTest, FireStagesRewardTheEraItem) {
  struct Case {
    std::vector<int32_t> types, idxs;
    bool expected;
  };
  const Case cases[] = {
      {{1, 3}, {1, 1}, true},    // gold, then the era item
      {{3}, {2}, false},         // another item
      {{1}, {1}, false},         // currency 1 is gold, not the era item
      {{2}, {1}, false},         // hero 1
      {{3, 3}, {2}, false},      // the index list ends before the second entry
      {{}, {}, false},
  };
  for (const auto& c : cases) {
    BattleStageData row;
    row.clear_reward_type(c.types);
    row.clear_reward_idx(c.idxs);
    EXPECT_EQ(ProjectUtility::IsFireStage(&row), c.expected);
  }
  EXPECT_FALSE(ProjectUtility::IsFireStage(nullptr));
}

}  // namespace
