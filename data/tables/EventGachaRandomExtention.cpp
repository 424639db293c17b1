/*
 * Narrows the table to one group, lets WeightedDraw pick a position and translates that position
 * back into a row's order.
 */
#include "data/tables/EventGachaRandomExtention.h"

#include <vector>

#include "data/tables/EventGachaRandom.h"
#include "data/tables/WeightedDraw.h"

namespace Kestovar {

int32_t EventGachaRandomExtention::GetRandomReward(const EventGachaRandom& tableData, int32_t groupIdx) {
  // Filled in step, so weights[i] always belongs to orders[i].
  std::vector<int32_t> orders;
  std::vector<int32_t> weights;
  for (const auto& row : tableData.DataList()) {
    if (!row || row->idx() != groupIdx) continue;
    orders.push_back(row->order());
    weights.push_back(row->ratio());
  }
  const int drawn = WeightedDraw::Draw(weights);
  return drawn < 0 ? 0 : orders[size_t(drawn)];
}

}  // namespace Kestovar
