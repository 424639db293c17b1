/*
 * Checks two cached stage queries: the last main stage of chapter 1, and the stages of a chapter
 * that reward an era item. Both caches are shared and ignore which table is passed later, so they
 * are reset around each test.
 */
#include <gtest/gtest.h>

#include "data/tables/BattleStage.h"
#include "data/tables/BattleStageExtention.h"
#include "tests/data/QueryTables.h"

using namespace Kestovar;

namespace {

// A sub of -1 marks a main stage. The two reward lists run in parallel: entry i of one belongs to
// entry i of the other.
std::shared_ptr<BattleStageData> Stage(int32_t chapter, int32_t num, int32_t sub,
                                       std::vector<int32_t> rewardTypes = {},
                                       std::vector<int32_t> rewardIdxs = {}) {
  auto row = std::make_shared<BattleStageData>();
  row->chapter_group(chapter);
  row->stage_num(num);
  row->stage_sub(sub);
  row->clear_reward_type(std::move(rewardTypes));
  row->clear_reward_idx(std::move(rewardIdxs));
  return row;
}

// Rows are keyed by stage number and sub, so stage 1 and its hidden stage 1-1 can stand side by
// side.
void Fill(BattleStage& table, std::vector<std::shared_ptr<BattleStageData>> rows) {
  FillTable(
      table, std::move(rows), [](const BattleStageData& r) { return std::to_string(r.stage_num()); },
      [](const BattleStageData& r) { return std::to_string(r.stage_sub()); });
}

class BattleStageExtentionTest : public ::testing::Test {
 protected:
  void SetUp() override { BattleStageExtention::ResetCache(); }
  void TearDown() override { BattleStageExtention::ResetCache(); }
};

}  // namespace

TEST_F(BattleStageExtentionTest, LastStageOfChapterOneIsKeptOnceFound) {
  std::vector<std::shared_ptr<BattleStageData>> rows;
  for (int i = 1; i <= 10; ++i) rows.push_back(Stage(1, i, -1));
  // Stage 11 continues the numbering in chapter 2, so the answer 10 shows that the chapter bounds
  // the result.
  rows.push_back(Stage(2, 11, -1));
  BattleStage table;
  Fill(table, rows);
  EXPECT_EQ(BattleStageExtention::GetLastStage(table), 10);
  BattleStage empty;
  EXPECT_EQ(BattleStageExtention::GetLastStage(empty), 10);
}

TEST_F(BattleStageExtentionTest, LastStageOfChapterOneByTableShape) {
  // The expected values fit a count upwards from main stage 1 that ends at the first missing
  // number or other chapter. Stages 1, 2, 4 give 2, and without a stage 1 in chapter 1 the result
  // is -1.
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<BattleStageData>> rows;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {"chapter 1 only: its last row", {Stage(1, 1, -1), Stage(1, 2, -1), Stage(1, 3, -1)}, 3},
      {"a single stage", {Stage(1, 1, -1)}, 1},
      {"a gap ends the chapter", {Stage(1, 1, -1), Stage(1, 2, -1), Stage(1, 4, -1)}, 2},
      {"hidden stages are not main stages", {Stage(1, 1, -1), Stage(1, 1, 1), Stage(1, 2, 1)}, 1},
      {"stage 1 outside chapter 1", {Stage(2, 1, -1), Stage(2, 2, -1)}, -1},
      {"no stage 1", {Stage(1, 2, -1)}, -1},
      {"empty table", {}, -1},
  };
  for (const auto& c : cases) {
    // Without this, the 3 found in the first case would answer all the later ones.
    BattleStageExtention::ResetCache();
    BattleStage table;
    Fill(table, c.rows);
    EXPECT_EQ(BattleStageExtention::GetLastStage(table), c.expected) << c.name;
  }
}

TEST_F(BattleStageExtentionTest, NotFindingTheLastStageAsksAgainNextTime) {
  BattleStage empty;
  // A result of -1 is not cached; otherwise an early call on an empty table would hide the real
  // last stage.
  EXPECT_EQ(BattleStageExtention::GetLastStage(empty), -1);
  BattleStage table;
  Fill(table, {Stage(1, 1, -1), Stage(1, 2, -1)});
  EXPECT_EQ(BattleStageExtention::GetLastStage(table), 2);
}

TEST_F(BattleStageExtentionTest, FireStagesOfAChapterInTableOrderAndCached) {
  BattleStage table;
  Fill(table, {
                  Stage(2, 12, -1, {3, 1}, {2, 1}),  // item 2 is no era item
                  Stage(2, 11, 1, {1, 3}, {1, 1}),   // era item in second place
                  Stage(1, 3, -1, {3}, {1}),         // another chapter
                  Stage(2, 10, -1, {3}, {1}),
                  Stage(2, 13, -1, {3, 3}, {5}),  // lists of unequal length: only pairs count
              });
  const auto& fire = BattleStageExtention::GetFireStage(table, 2);
  // A stage counts when type 3 and index 1 stand at the same position. Stage 12 pairs 3 with 2 and
  // 1 with 1, so it is left out; stage 13 has only the pair 3 and 5.
  EXPECT_EQ(fire, (std::vector<TableKeyPair>{{11, 1}, {10, -1}}));
  EXPECT_TRUE(BattleStageExtention::GetFireStage(table, 5).empty());
  BattleStage empty;
  // The same address from an empty table shows that the list is kept by chapter.
  EXPECT_EQ(&BattleStageExtention::GetFireStage(empty, 2), &fire);
}
