/*
 * Loads the whole shipped folder and checks that all 69 tables arrive without a problem or a
 * logged error, in the order of AllTableBindings.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "data/tables/TableBinding.h"
#include "tests/data/LogCapture.h"

using namespace Kestovar;

TEST(ShippedTablesTest, AllSixtyNineTablesLoadFromTheShippedFiles) {
  const std::string folder = std::string(YUVANTRA_SOURCE_ASSETS) + "/tables";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no shipped tables in " << folder;
  LogCapture log;
  // Starting from -1 means that a 0 below was written by LoadFolder.
  int problems = -1;
  auto tables = TableLoader::LoadFolder(folder, &problems);
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(problems, 0) << log.All();
  tables->Load();
  EXPECT_EQ(log.Errors(), 0) << log.All();
  ASSERT_EQ(tables->tableList.size(), 69u);

  int integerKeyed = 0, stringKeyed = 0;
  std::vector<std::string> pairKeyed;
  // The kinds add up to the table count: 58 integer, 2 string and 9 pair keys make 69.
  for (const auto& binding : detail::AllTableBindings()) {
    switch (binding.keyKind) {
      case detail::KeyKind::Int: ++integerKeyed; break;
      case detail::KeyKind::String: ++stringKeyed; break;
      case detail::KeyKind::Pair: pairKeyed.push_back(binding.name); break;
    }
  }
  EXPECT_EQ(integerKeyed, 58);
  EXPECT_EQ(stringKeyed, 2);
  EXPECT_EQ(pairKeyed, (std::vector<std::string>{"BattleStage", "SubjugationBuffIcon", "Achievement",
                                                 "EventGachaRandom", "Conversation", "EventAuto",
                                                 "EventMission", "EventReward", "SampleTable"}));
  // Both lists are walked with one index, so inserting a table in only one of them shifts the
  // names and fails here.
  for (size_t i = 0; i < tables->tableList.size(); ++i) {
    ASSERT_NE(tables->tableList[i], nullptr);
    EXPECT_EQ(tables->tableList[i]->TableName(), detail::AllTableBindings()[i].name);
  }
}
