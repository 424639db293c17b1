/*
 * Tests the Tables container, which holds tables in a plain list and finds them by class. Load
 * builds the class lookup and also loads the tables themselves, so GetTable finds nothing before
 * it. AddTable edits the list and takes the place of a table of the same class.
 */
#include "data/tables/Tables.h"

#include <gtest/gtest.h>

#include "data/tables/Era.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/Sp.h"
#include "tests/data/LogCapture.h"

using namespace Kestovar;

namespace {
// Adds nothing to its base; it exists so the tests can tell an exact class match from a match
// through inheritance.
class SpecialHeroBasic : public HeroBasic {};

std::shared_ptr<Sp> SpWithKey(const std::string& key) {
  auto sp = std::make_shared<Sp>();
  sp->FirstKey({key});
  sp->DataList({std::make_shared<SpData>()});
  return sp;
}
}  // namespace

// A SpecialHeroBasic in the list does not answer a request for HeroBasic, even though it could be
// converted to one.
TEST(TablesTest, GetTableFindsOnlyTheExactClass) {
  Tables tables;
  auto era = std::make_shared<Era>();
  auto special = std::make_shared<SpecialHeroBasic>();
  tables.tableList = {era, special};
  tables.Load();
  EXPECT_EQ(tables.GetTable<Era>(), era);
  EXPECT_EQ(tables.GetTable<Sp>(), nullptr);
  EXPECT_EQ(tables.GetTable<HeroBasic>(), nullptr);
  EXPECT_EQ(tables.GetTable<SpecialHeroBasic>(), special);
}

TEST(TablesTest, GetTableBeforeLoadGivesNone) {
  Tables tables;
  tables.tableList = {std::make_shared<Era>()};
  EXPECT_EQ(tables.GetTable<Era>(), nullptr);
}

TEST(TablesTest, LoadBuildsEveryLookup) {
  Tables tables;
  tables.tableList = {SpWithKey("4")};
  tables.Load();
  ASSERT_NE(tables.GetTable<Sp>(), nullptr);
  EXPECT_NE(tables.GetTable<Sp>()->GetData(4), nullptr);
}

// Both old Sp tables and the null entries go, and the new table is appended at the end, so era
// moves up to index 0.
TEST(TablesTest, AddTableLeavesOneTableOfTheClassAndNoEmptyEntries) {
  Tables tables;
  auto older = std::make_shared<Sp>();
  auto era = std::make_shared<Era>();
  tables.tableList = {nullptr, older, era, nullptr, std::make_shared<Sp>()};
  auto newer = std::make_shared<Sp>();
  tables.AddTable(typeid(Sp), newer);
  ASSERT_EQ(tables.tableList.size(), 2u);
  EXPECT_EQ(tables.tableList[0], era);
  EXPECT_EQ(tables.tableList[1], newer);
}

// Replacement compares the exact class too, so adding a HeroBasic leaves the derived table in the
// list.
TEST(TablesTest, AddTableKeepsTablesOfDerivedClasses) {
  Tables tables;
  auto special = std::make_shared<SpecialHeroBasic>();
  tables.tableList = {special};
  auto plain = std::make_shared<HeroBasic>();
  tables.AddTable(typeid(HeroBasic), plain);
  EXPECT_EQ(tables.tableList, (std::vector<std::shared_ptr<Table<>>>{special, plain}));
}

// The list holds one repeated class and one null entry, and loading it logs one error and one
// warning.
TEST(TablesTest, SecondTableOfOneClassIsReportedAndTheFirstKept) {
  LogCapture log;
  Tables tables;
  auto first = SpWithKey("1");
  auto second = SpWithKey("2");
  tables.tableList = {first, nullptr, second};
  tables.Load();
  EXPECT_EQ(tables.GetTable<Sp>(), first);
  EXPECT_EQ(log.Errors(), 1) << log.All();
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << log.All();
}
