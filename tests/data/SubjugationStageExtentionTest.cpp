/*
 * Pins what SubjugationStageExtention answers from the order of the last cleared stage: the
 * current chapter, the next stage and the stage counts of a chapter. The fixture fills a fresh
 * table before each test. Its gap at order 6 and its rows 8 and 7 let the cases tell order values
 * from row positions.
 */
#include <gtest/gtest.h>

#include "data/tables/SubjugationStage.h"
#include "data/tables/SubjugationStageExtention.h"
#include "tests/data/QueryTables.h"

using namespace Kestovar;

namespace {

std::shared_ptr<SubjugationStageData> Stage(int32_t order, int32_t chapter) {
  auto row = std::make_shared<SubjugationStageData>();
  row->order(order);
  row->subjugation_chapter(chapter);
  return row;
}

// Chapter 1: 1-3, chapter 2: 4-5, chapter 3: 8 and 7 (listed out of order, with a gap before it).
class SubjugationStageExtentionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillTable(table,
              {Stage(1, 1), Stage(2, 1), Stage(3, 1), Stage(4, 2), Stage(5, 2), Stage(8, 3), Stage(7, 3)},
              [](const SubjugationStageData& r) { return std::to_string(r.order()); });
  }
  SubjugationStage table;
};

}  // namespace

// An order without a row, such as 0 or 6, gives chapter 1. Order 5 has no 6 after it, so chapter 2
// is finished and the answer is 3; order 8 gives 4 although the table has no such chapter.
TEST_F(SubjugationStageExtentionTest, CurrentChapter) {
  struct Case {
    int32_t lastClear;
    int32_t expected;
  };
  // Orders run on across chapters, so only a stage with no next order finishes its chapter here.
  for (const Case& c :
       {Case{0, 1}, Case{6, 1}, Case{1, 1}, Case{3, 1}, Case{4, 2}, Case{5, 3}, Case{7, 3}, Case{8, 4}}) {
    EXPECT_EQ(SubjugationStageExtention::GetCurEra(table, c.lastClear), c.expected)
        << "after " << c.lastClear;
  }
}

// After 5 comes 7, the lowest order above it, though 8 is listed first.
TEST_F(SubjugationStageExtentionTest, NextStage) {
  struct Case {
    int32_t lastClear;
    int32_t expected;
  };
  for (const Case& c :
       {Case{0, 1}, Case{42, 1}, Case{1, 2}, Case{3, 4}, Case{5, 7}, Case{7, 8}, Case{8, -999}}) {
    EXPECT_EQ(SubjugationStageExtention::GetNextStageIdx(table, c.lastClear), c.expected)
        << "after " << c.lastClear;
  }
  SubjugationStage empty;
  EXPECT_EQ(SubjugationStageExtention::GetNextStageIdx(empty, 0), SubjugationStageExtention::AllStagesDone);
}

TEST_F(SubjugationStageExtentionTest, StageCountsOfAChapter) {
  EXPECT_EQ(SubjugationStageExtention::GetCurEraMaxStageCnt(table, 1), 3);
  EXPECT_EQ(SubjugationStageExtention::GetCurEraMaxStageCnt(table, 3), 2);
  EXPECT_EQ(SubjugationStageExtention::GetCurEraMaxStageCnt(table, 9), 0);
  struct Case {
    int32_t chapter, lastClear, expected;
  };
  // Stage 4 belongs to chapter 2, so chapter 1 reports 0 for it and not its full 3.
  for (const Case& c : {Case{1, 2, 2}, Case{3, 7, 1}, Case{3, 8, 2}, Case{1, 4, 0}, Case{9, 1, 0}}) {
    EXPECT_EQ(SubjugationStageExtention::GetProgressStageCnt(table, c.chapter, c.lastClear), c.expected)
        << "chapter " << c.chapter << " after " << c.lastClear;
  }
}
