/*
 * Checks the queries for the top era, farm level and hero level, and that the era answer is kept
 * per table. TableOf builds a loaded table from a list of numbers, which serve both as row values
 * and as key texts. Empty tables give -1, and so does a null era table.
 */
#include <gtest/gtest.h>

#include "data/tables/Era.h"
#include "data/tables/EraExtention.h"
#include "data/tables/FarmUpgrade.h"
#include "data/tables/FarmUpgradeExtention.h"
#include "data/tables/HeroUpgrade.h"
#include "data/tables/HeroUpgradeExtention.h"

using namespace Kestovar;

namespace {

// The setter parameter lets one helper serve row types whose key fields have different names.
template <class TTable, class TRow>
std::shared_ptr<TTable> TableOf(std::vector<int> keys, void (TRow::*set)(int32_t)) {
  auto table = std::make_shared<TTable>();
  std::vector<std::shared_ptr<TRow>> rows;
  std::vector<std::string> texts;
  for (int k : keys) {
    auto row = std::make_shared<TRow>();
    (row.get()->*set)(k);
    rows.push_back(row);
    texts.push_back(std::to_string(k));
  }
  table->DataList(rows);
  table->FirstKey(texts);
  table->Load();
  return table;
}

TEST(MaxQueriesTest, HighestEraAndFarmLevelLastHeroLevel) {
  auto eras = TableOf<Era, EraData>({1, 5, 3}, &EraData::idx);
  EXPECT_EQ(EraExtention::GetMaxEra(eras), 5);
  EXPECT_EQ(EraExtention::MaxEraIdx, 5);
  auto farm = TableOf<FarmUpgrade, FarmUpgradeData>({2, 9, 4}, &FarmUpgradeData::level);
  EXPECT_EQ(FarmUpgradeExtention::GetMaxLevel(farm), 9);
  auto hero = TableOf<HeroUpgrade, HeroUpgradeData>({1, 7, 3}, &HeroUpgradeData::level);
  // The hero query takes the last row, 3, not the highest, 7; the farm query above finds 9 in the
  // middle.
  EXPECT_EQ(HeroUpgradeExtention::GetMaxLevel(hero), 3);
}

TEST(MaxQueriesTest, EmptyOrMissingTablesGiveMinusOne) {
  EXPECT_EQ(EraExtention::GetMaxEra(std::make_shared<Era>()), -1);
  EXPECT_EQ(EraExtention::GetMaxEra(nullptr), -1);
  EXPECT_EQ(FarmUpgradeExtention::GetMaxLevel(std::make_shared<FarmUpgrade>()), -1);
  EXPECT_EQ(HeroUpgradeExtention::GetMaxLevel(std::make_shared<HeroUpgrade>()), -1);
}

TEST(MaxQueriesTest, TheAnswerIsKeptForItsTable) {
  auto eras = TableOf<Era, EraData>({1, 2}, &EraData::idx);
  EXPECT_EQ(EraExtention::GetMaxEra(eras), 2);
  eras->DataList().back()->idx(8);  // tables never change in a run: the kept answer stands
  EXPECT_EQ(EraExtention::GetMaxEra(eras), 2);
  // A different table must get its own answer, not the one kept for the first.
  auto other = TableOf<Era, EraData>({4}, &EraData::idx);
  EXPECT_EQ(EraExtention::GetMaxEra(other), 4);
}

}  // namespace
