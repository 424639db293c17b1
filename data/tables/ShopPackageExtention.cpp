/*
 * Finds the package that sells a given hero and advances the rotating package offer.
 * GetNextPackage is no mere query: it adds or restarts the chosen package's record through
 * IPackageRecordList, so each successful call changes the player's data.
 */
#include "data/tables/ShopPackageExtention.h"

#include <algorithm>

#include "data/tables/IPackageRecordList.h"
#include "data/tables/ShopPackage.h"

namespace Kestovar {

int32_t ShopPackageExtention::GetHeroPackageIndex(const ShopPackage& tableData, int32_t hid) {
  constexpr int32_t kHeroPackage = 3;
  constexpr int32_t kRewardHero = 2;
  for (const auto& row : tableData.DataList()) {
    if (!row || row->type() != kHeroPackage) continue;
    // front() on an empty vector is undefined, so both lists are checked before the first reward
    // is read.
    if (row->reward_type().empty() || row->reward_idx().empty()) continue;
    if (row->reward_type().front() == kRewardHero && row->reward_idx().front() == hid) return row->idx();
  }
  return -1;
}

std::shared_ptr<ShopPackageData> ShopPackageExtention::GetNextPackage(const ShopPackage& tableData,
                                                                      int32_t curOrder,
                                                                      IPackageRecordList& records,
                                                                      const engine::DateTime& now) {
  int32_t maxOrder = 0;
  for (const auto& row : tableData.DataList()) {
    if (row) maxOrder = std::max(maxOrder, row->order());
  }
  // Orders below 1 are never part of the rotation, so each of 1..max is tried at most once.
  int32_t order = curOrder;
  // With a maximum of 3 and curOrder 2 the tries are 3, 1, 2: the current order comes last and can
  // be offered again if nothing else is on sale.
  for (int32_t step = 0; step < maxOrder; ++step) {
    order = (order < 0 || order >= maxOrder) ? 1 : order + 1;
    std::shared_ptr<ShopPackageData> found;
    for (const auto& row : tableData.DataList()) {
      if (row && row->order() == order) {
        found = row;
        break;
      }
    }
    // A gap in the orders uses up a step but does not end the search.
    if (!found) continue;
    int32_t buyCount = 0;
    // A package without a record is offered whatever its limit_count, as nothing has been bought
    // yet.
    if (!records.TryGetBuyCount(found->idx(), buyCount)) {
      records.AddPackageRecord(found->idx(), now);
      return found;
    }
    if (found->limit_count() <= 0 || buyCount < found->limit_count()) {
      records.SetStartTime(found->idx(), now);
      return found;
    }
  }
  return nullptr;
}

}  // namespace Kestovar
