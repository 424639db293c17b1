/*
 * Runs the table queries on the game's shipped files instead of rows built in the test. SetUp
 * loads the whole folder, and each test then takes the typed table it needs from the Tables
 * object. The expected numbers are facts of that content, so editing the tables can mean editing
 * them here. Without the folder the tests are skipped.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/tables/BattleStage.h"
#include "data/tables/BattleStageExtention.h"
#include "data/tables/IPackageRecordList.h"
#include "data/tables/ShopPackage.h"
#include "data/tables/ShopPackageExtention.h"
#include "data/tables/SubjugationBuff.h"
#include "data/tables/SubjugationBuffExtention.h"
#include "data/tables/SubjugationParty.h"
#include "data/tables/SubjugationStage.h"
#include "data/tables/SubjugationStageExtention.h"
#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "engine/system/DateTime.h"
#include "tests/data/LogCapture.h"

using namespace Kestovar;

namespace {

// The queries over the game's own tables, where the content and the queries must agree.
class ShippedTableQueriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string folder = std::string(YUVANTRA_SOURCE_ASSETS) + "/tables";
    // The skip also leaves SetUp, so tables stays null, and the test body does not run.
    if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no shipped tables in " << folder;
    LogCapture log;
    tables = TableLoader::LoadFolder(folder, nullptr);
    ASSERT_NE(tables, nullptr) << log.All();
    tables->Load();
    // The cache outlives a single fixture, so it is cleared before and after each test to keep
    // answers from one set of tables out of the next.
    BattleStageExtention::ResetCache();
  }
  void TearDown() override { BattleStageExtention::ResetCache(); }
  std::shared_ptr<Tables> tables;
};

// Says that no package has a record and notes which packages the query adds.
class NoRecords : public IPackageRecordList {
 public:
  bool TryGetBuyCount(int32_t, int32_t&) const override { return false; }
  void AddPackageRecord(int32_t packageIdx, const engine::DateTime&) override { added.push_back(packageIdx); }
  void SetStartTime(int32_t, const engine::DateTime&) override {}
  std::vector<int32_t> added;
};

}  // namespace

TEST_F(ShippedTableQueriesTest, ChapterOneEndsAtItsTwentiethStageAndHasFireStages) {
  const auto& stages = *tables->GetTable<BattleStage>();
  EXPECT_EQ(BattleStageExtention::GetLastStage(stages), 20);
  EXPECT_FALSE(BattleStageExtention::GetFireStage(stages, 1).empty());
}

TEST_F(ShippedTableQueriesTest, SubjugationRunsFromTheFirstStageToTheEnd) {
  const auto& stages = *tables->GetTable<SubjugationStage>();
  EXPECT_EQ(SubjugationStageExtention::GetNextStageIdx(stages, -1), 1);
  EXPECT_EQ(SubjugationStageExtention::GetNextStageIdx(stages, 5), 6);
  // Stage 40 is the last, so the answer is the end marker and not 41.
  EXPECT_EQ(SubjugationStageExtention::GetNextStageIdx(stages, 40), SubjugationStageExtention::AllStagesDone);
  EXPECT_EQ(SubjugationStageExtention::GetCurEraMaxStageCnt(stages, 1), 5);
  EXPECT_EQ(SubjugationStageExtention::GetProgressStageCnt(stages, 2, 7), 2);
}

TEST_F(ShippedTableQueriesTest, EveryBuffPlaceHasAnOfferForAnyParty) {
  const auto& buffs = *tables->GetTable<SubjugationBuff>();
  // Seven live heroes and 1000 units against a cap of 30 leave no room for buffs that add heroes
  // or units, so each place must have some other buff to offer.
  SubjugationParty crowded;
  crowded.LiveHeroes = 7;
  crowded.UnitCount = 1000;
  crowded.ArmyCap = 30;
  for (int32_t place = 1; place <= 3; ++place) {
    EXPECT_NE(SubjugationBuffExtention::GetFixBuffIdx(buffs, place, SubjugationParty{}), -1)
        << "place " << place;
    EXPECT_NE(SubjugationBuffExtention::GetFixBuffIdx(buffs, place, crowded), -1) << "place " << place;
  }
}

TEST_F(ShippedTableQueriesTest, PackagesOfTheRotationAndOfAHero) {
  const auto& packages = *tables->GetTable<ShopPackage>();
  NoRecords records;
  auto first = ShopPackageExtention::GetNextPackage(packages, 0, records, engine::DateTime(2024, 1, 1));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->order(), 1);
  // With no record found, the query must add exactly one, for the package it returns.
  EXPECT_EQ(records.added, std::vector<int32_t>{first->idx()});
  EXPECT_EQ(ShopPackageExtention::GetHeroPackageIndex(packages, 10103), 30103);
}
