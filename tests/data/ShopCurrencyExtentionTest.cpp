/*
 * Checks that the stage is 10001 when the flag is true and 0 when it is false, and that the list
 * query returns the table's own row list, not a copy, which the comparison of addresses shows.
 */
#include <gtest/gtest.h>

#include "data/tables/ShopCurrency.h"
#include "data/tables/ShopCurrencyExtention.h"
#include "tests/data/QueryTables.h"

using namespace Kestovar;

TEST(ShopCurrencyExtentionTest, StageByGameTypeAndTheWholeList) {
  ShopCurrency table;
  auto a = std::make_shared<ShopCurrencyData>();
  a->idx(1);
  a->group(ShopCurrencyExtention::PotionGroupNumber);
  auto b = std::make_shared<ShopCurrencyData>();
  b->idx(2);
  FillTable(table, {a, b}, [](const ShopCurrencyData& r) { return std::to_string(r.idx()); });
  EXPECT_EQ(ShopCurrencyExtention::GetStageByGameType(table, true), 10001);
  EXPECT_EQ(ShopCurrencyExtention::GetStageByGameType(table, false), 0);
  EXPECT_EQ(&ShopCurrencyExtention::GetListByGameType(table), &table.DataList());
  EXPECT_EQ(ShopCurrencyExtention::PotionGroupNumber, 4);
}
