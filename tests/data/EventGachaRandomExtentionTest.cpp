/*
 * Checks the weighted draw of a reward within one group, with ratios that leave a single possible
 * answer so the result does not depend on chance.
 */
#include <gtest/gtest.h>

#include "data/tables/EventGachaRandom.h"
#include "data/tables/EventGachaRandomExtention.h"
#include "tests/data/QueryTables.h"

using namespace Kestovar;

namespace {

std::shared_ptr<EventGachaRandomData> Reward(int32_t group, int32_t order, int32_t ratio) {
  auto row = std::make_shared<EventGachaRandomData>();
  row->idx(group);
  row->order(order);
  row->ratio(ratio);
  return row;
}

}  // namespace

TEST(EventGachaRandomExtentionTest, DrawsTheOrderOfARowOfTheGroup) {
  // Group 1 has the ratios 0, 40 and 0, so only order 2 can come out. The 90 belongs to group 2
  // and would mostly give order 1 if groups were mixed.
  EventGachaRandom table;
  FillTable(
      table,
      {Reward(1, 1, 0), Reward(1, 2, 40), Reward(2, 1, 90), Reward(1, 3, 0), Reward(3, 1, 0),
       Reward(3, 2, 0)},
      [](const EventGachaRandomData& r) { return std::to_string(r.idx()); },
      [](const EventGachaRandomData& r) { return std::to_string(r.order()); });
  for (int i = 0; i < 10; ++i) EXPECT_EQ(EventGachaRandomExtention::GetRandomReward(table, 1), 2);
  EXPECT_EQ(EventGachaRandomExtention::GetRandomReward(table, 3), 0);  // every ratio 0
  EXPECT_EQ(EventGachaRandomExtention::GetRandomReward(table, 4), 0);  // no row
}
