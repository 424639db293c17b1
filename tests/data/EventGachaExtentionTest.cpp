/*
 * Checks that a table with levels 1 to 3 answers 3 as its highest level, that an empty table
 * answers 0, and that the price read from the filled table is a BigInteger of 1.
 */
#include <gtest/gtest.h>

#include "data/tables/EventGacha.h"
#include "data/tables/EventGachaExtention.h"
#include "tests/data/QueryTables.h"

using namespace Kestovar;

TEST(EventGachaExtentionTest, OneLevelPerRowAndAPriceOfOne) {
  EventGacha table;
  std::vector<std::shared_ptr<EventGachaData>> rows;
  for (int level : {1, 2, 3}) {
    auto row = std::make_shared<EventGachaData>();
    row->level(level);
    rows.push_back(row);
  }
  FillTable(table, rows, [](const EventGachaData& r) { return std::to_string(r.level()); });
  EXPECT_EQ(EventGachaExtention::GetMaxLevel(table), 3);
  EXPECT_EQ(EventGachaExtention::GetMaxLevel(EventGacha()), 0);
  EXPECT_EQ(EventGachaExtention::GetGachaPrice(table), engine::BigInteger(1));
}
