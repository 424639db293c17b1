/*
 * Checks that unit indexes are listed by barracks and horizontal line, and that the cached lists
 * outlive the table they were built from.
 */
#include <gtest/gtest.h>

#include "data/tables/BarracksUnit.h"
#include "data/tables/BarracksUnitExtention.h"
#include "tests/data/QueryTables.h"

using namespace Kestovar;

namespace {

std::shared_ptr<BarracksUnitData> Unit(int32_t idx, int32_t bid, int32_t horiz) {
  auto row = std::make_shared<BarracksUnitData>();
  row->idx(idx);
  row->barracks_idx(bid);
  row->unit_horizontal(horiz);
  return row;
}

class BarracksUnitExtentionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cache is shared between tests, so a list left by an earlier one would answer for the
    // same pair.
    BarracksUnitExtention::ResetCache();
    // The indexes are out of order on purpose: 103 before 101 tells table order from sorted order.
    FillTable(table, {Unit(103, 1, 1), Unit(101, 1, 1), Unit(102, 1, 2), Unit(201, 2, 1), Unit(104, 1, 1)},
              [](const BarracksUnitData& r) { return std::to_string(r.idx()); });
  }
  void TearDown() override { BarracksUnitExtention::ResetCache(); }
  BarracksUnit table;
};

}  // namespace

TEST_F(BarracksUnitExtentionTest, ListsTheLineInTableOrder) {
  EXPECT_EQ(BarracksUnitExtention::GetTypeUnitList(table, 1, 1), (std::vector<int32_t>{103, 101, 104}));
  EXPECT_EQ(BarracksUnitExtention::GetTypeUnitList(table, 1, 2), (std::vector<int32_t>{102}));
  EXPECT_TRUE(BarracksUnitExtention::GetTypeUnitList(table, 3, 1).empty());
}

TEST_F(BarracksUnitExtentionTest, EveryCallReturnsTheSameCachedList) {
  const auto& first = BarracksUnitExtention::GetTypeUnitList(table, 1, 1);
  // Caching more pairs must not move the list handed out before.
  for (int bid = 2; bid < 40; ++bid) BarracksUnitExtention::GetTypeUnitList(table, bid, 1);
  BarracksUnit other;
  // The empty table could only yield an empty list, so getting 103, 101, 104 shows that the cache
  // answers by the pair alone.
  const auto& again = BarracksUnitExtention::GetTypeUnitList(other, 1, 1);
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(first, (std::vector<int32_t>{103, 101, 104}));
}
