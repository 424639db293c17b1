/*
 * Pins how a Table turns its key texts into a lookup. The tests set the key lists and the rows
 * separately, call Load to match them by position, then query with GetData and GetKeys. Sp stands
 * for integer keys, BattleStage for pairs and Define for strings, and the three differ in how
 * strictly they read a key and whether a repeated one is logged.
 */
#include "data/tables/Table.h"

#include <gtest/gtest.h>

#include "data/tables/BattleStage.h"
#include "data/tables/Define.h"
#include "data/tables/Sp.h"
#include "tests/data/LogCapture.h"

using namespace Kestovar;

namespace {

// Three Sp rows with the given key texts; row i has value 100 + i.
Sp MakeSp(std::vector<std::string> keys) {
  Sp table;
  std::vector<std::shared_ptr<SpData>> rows;
  for (size_t i = 0; i < keys.size(); ++i) {
    auto row = std::make_shared<SpData>();
    row->value(int32_t(100 + i));
    rows.push_back(row);
  }
  table.FirstKey(std::move(keys));
  table.DataList(std::move(rows));
  return table;
}

// Makes one row per entry of the first list and stores the row's index in boss, so a lookup shows
// which row it found. The second list may be shorter, which one test relies on.
BattleStage MakeStages(std::vector<std::string> first, std::vector<std::string> second) {
  BattleStage table;
  std::vector<std::shared_ptr<BattleStageData>> rows;
  for (size_t i = 0; i < first.size(); ++i) {
    auto row = std::make_shared<BattleStageData>();
    row->boss(int32_t(i));
    rows.push_back(row);
  }
  table.FirstKey(std::move(first));
  table.SecondKey(std::move(second));
  table.DataList(std::move(rows));
  return table;
}

}  // namespace

// The first row wins and nothing is logged, unlike a repeated pair key. The second row remains in
// DataList but cannot be reached by key.
TEST(TableTest, RepeatedIntegerKeyKeepsFirstRowSilently) {
  LogCapture log;
  Sp table = MakeSp({"5", "5"});
  table.Load();
  ASSERT_NE(table.GetData(5), nullptr);
  EXPECT_EQ(table.GetData(5), table.DataList()[0]);
  EXPECT_EQ(table.DataList().size(), 2u);
  EXPECT_EQ(table.GetKeys(), std::vector<int32_t>{5});
  EXPECT_TRUE(log.entries.empty()) << log.All();
}

TEST(TableTest, LookupsShareTheRowsOfTheList) {
  Sp table = MakeSp({"1", "2", "3"});
  table.Load();
  // Compares addresses: the lookup hands out the very row in the list, not a copy.
  EXPECT_EQ(table.GetData(2).get(), table.DataList()[1].get());
  EXPECT_EQ(table.GetData(4), nullptr);
  EXPECT_EQ(table.GetKeys(), (std::vector<int32_t>{1, 2, 3}));
}

TEST(TableTest, IntegerKeyTexts) {
  struct Case {
    std::string text;
    bool ok;
    int32_t value;
  };
  // Whitespace around the number and a single sign are allowed, but the rest must be digits that
  // fit in 32 bits. 2147483647 passes and 2147483648 does not.
  const Case cases[] = {
      {"7", true, 7},           {" 7", true, 7},      {"+7", true, 7},         {"\t7 \n", true, 7},
      {"-3", true, -3},         {"007", true, 7},     {"-2147483648", true, INT32_MIN},
      {"2147483647", true, INT32_MAX},                {"2147483648", false, 0}, {"-2147483649", false, 0},
      {"", false, 0},           {"  ", false, 0},     {"+", false, 0},         {"--7", false, 0},
      {"+-7", false, 0},        {"7x", false, 0},     {"1 2", false, 0},       {"0x10", false, 0},
      {"1.0", false, 0},        {"abc", false, 0},    {"99999999999999999999", false, 0},
  };
  for (const auto& c : cases) {
    int32_t value = 0;
    EXPECT_EQ(TableKeyText::ParseInt(c.text, value), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(TableTest, SpacedAndSignedKeyTextsFindTheRow) {
  Sp table = MakeSp({" 7", "+8"});
  table.Load();
  ASSERT_NE(table.GetData(7), nullptr);
  EXPECT_EQ(table.GetData(7)->value(), 100);
  ASSERT_NE(table.GetData(8), nullptr);
  EXPECT_EQ(table.GetData(8)->value(), 101);
}

// Row 1 is the index counted from 0, so it means the key "one". That row is left out of the lookup
// but stays in DataList, and the key "3" still finds row 2 with value 102.
TEST(TableTest, UnparsableKeyIsReportedAndSkipped) {
  LogCapture log;
  Sp table = MakeSp({"1", "one", "3"});
  table.Load();
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_EQ(log.CountContaining("Sp[row 1]"), 1) << log.All();
  EXPECT_EQ(log.CountContaining("\"one\""), 1) << log.All();
  EXPECT_EQ(table.GetData(1)->value(), 100);
  EXPECT_EQ(table.GetData(3)->value(), 102);
  EXPECT_EQ(table.GetKeys().size(), 2u);
  EXPECT_EQ(table.DataList().size(), 3u);
}

// The second {3, -1} is logged and dropped. Key {4, -1} must still lead to row 2; a lookup that
// counted only accepted keys would give it row 1.
TEST(TableTest, RepeatedPairKeyIsReportedOnceAndLaterRowsStayAligned) {
  LogCapture log;
  BattleStage table = MakeStages({"3", "3", "4"}, {"-1", "-1", "-1"});
  table.Load();
  EXPECT_EQ(log.Errors(), 1);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].message.rfind("table data exception", 0), 0u) << log.All();
  EXPECT_NE(log.entries[0].message.find("BattleStage[(3,-1)]"), std::string::npos) << log.All();
  EXPECT_EQ(table.GetData({3, -1}), table.DataList()[0]);
  EXPECT_EQ(table.GetData({4, -1}), table.DataList()[2]);
  EXPECT_EQ(table.GetData({3, 1}), nullptr);
  EXPECT_EQ(table.DataList().size(), 3u);
}

TEST(TableTest, PairKeysTellMainFromHiddenStages) {
  // The text " +1" in the last pair parses to 1, as each half follows the same rules as a single
  // integer key.
  BattleStage table = MakeStages({"7", "7", "8"}, {"-1", "1", " +1"});
  table.Load();
  EXPECT_EQ(table.GetData({7, -1})->boss(), 0);
  EXPECT_EQ(table.GetData({7, 1})->boss(), 1);
  EXPECT_EQ(table.GetData({8, 1})->boss(), 2);
  EXPECT_EQ(table.GetKeys(), (std::vector<TableKeyPair>{{7, -1}, {7, 1}, {8, 1}}));
}

// Either half can spoil the pair. Both rows are logged as bad keys, and the second check makes
// sure they are not reported as repeated ones.
TEST(TableTest, BadHalfOfAPairKeyIsReportedAndSkipped) {
  LogCapture log;
  BattleStage table = MakeStages({"1", "x", "2"}, {"-1", "-1", "y"});
  table.Load();
  EXPECT_EQ(log.Errors(), 2) << log.All();
  EXPECT_EQ(log.CountContaining("table data exception"), 0);
  EXPECT_EQ(table.GetKeys(), (std::vector<TableKeyPair>{{1, -1}}));
}

// Only rows with a full key are entered: three rows with two second keys give two entries and one
// error for the whole table.
TEST(TableTest, KeyListsShorterThanTheRowsAreReportedNotOverrun) {
  LogCapture log;
  BattleStage table = MakeStages({"1", "2", "3"}, {"-1", "-1"});
  table.Load();
  EXPECT_EQ(log.Errors(), 1) << log.All();
  EXPECT_EQ(table.GetKeys().size(), 2u);

  Sp sp = MakeSp({"1", "2"});
  sp.FirstKey({"1"});
  sp.Load();
  // The same log is still open, so 2 means one new error from the Sp table.
  EXPECT_EQ(log.Errors(), 2) << log.All();
  EXPECT_EQ(sp.GetKeys(), std::vector<int32_t>{1});
}

// String keys are neither trimmed nor matched without regard to case, so " dialog_time" is a key
// of its own. The third row repeats the first and is dropped without a log entry, leaving two
// keys.
TEST(TableTest, StringKeysAreExact) {
  LogCapture log;
  Define table;
  std::vector<std::shared_ptr<DefineData>> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(std::make_shared<DefineData>());
  rows[0]->value(1);
  rows[1]->value(2);
  rows[2]->value(3);
  table.FirstKey({"dialog_time", " dialog_time", "dialog_time"});
  table.DataList(rows);
  table.Load();
  EXPECT_EQ(table.GetData("dialog_time")->value(), 1);
  EXPECT_EQ(table.GetData(" dialog_time")->value(), 2);
  EXPECT_EQ(table.GetData("Dialog_time"), nullptr);
  EXPECT_EQ(table.GetKeys().size(), 2u);
  EXPECT_TRUE(log.entries.empty()) << log.All();
}

// Load starts from an empty lookup: after the change to 5 and 6, key 1 is gone, and 6 finds the
// second row with value 101.
TEST(TableTest, LoadAgainRebuildsTheLookup) {
  Sp table = MakeSp({"1", "2"});
  table.Load();
  table.FirstKey({"5", "6"});
  table.Load();
  EXPECT_EQ(table.GetData(1), nullptr);
  EXPECT_EQ(table.GetData(6)->value(), 101);
}
