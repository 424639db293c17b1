/*
 * Checks that only packs of the stage given by GetStageByGameType, 1, are listed: of the stages 1,
 * 10001, 1 and 0 the first and third rows remain, in table order and as the same row objects.
 */
#include <gtest/gtest.h>

#include "data/tables/ShopCardpack.h"
#include "data/tables/ShopCardpackExtention.h"
#include "tests/data/QueryTables.h"

using namespace Kestovar;

TEST(ShopCardpackExtentionTest, OnlyThePacksOfStageOne) {
  ShopCardpack table;
  std::vector<std::shared_ptr<ShopCardpackData>> rows;
  for (auto [idx, stage] : {std::pair{1, 1}, {2, 10001}, {3, 1}, {4, 0}}) {
    auto row = std::make_shared<ShopCardpackData>();
    row->idx(idx);
    row->stage(stage);
    rows.push_back(row);
  }
  FillTable(table, rows, [](const ShopCardpackData& r) { return std::to_string(r.idx()); });
  EXPECT_EQ(ShopCardpackExtention::GetStageByGameType(table), 1);
  const auto list = ShopCardpackExtention::GetListByGameType(table);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], rows[0]);
  EXPECT_EQ(list[1], rows[2]);
}
