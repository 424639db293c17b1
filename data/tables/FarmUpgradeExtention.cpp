#include "data/tables/FarmUpgradeExtention.h"

#include "data/tables/FarmUpgrade.h"

namespace Kestovar {

int FarmUpgradeExtention::maxLevel = -1;

namespace {
// The table the cache was computed from; another table (a reload, a test fixture) is asked again.
std::weak_ptr<FarmUpgrade> cachedFor;
}  // namespace

int FarmUpgradeExtention::GetMaxLevel(const std::shared_ptr<FarmUpgrade>& tableData) {
  if (!tableData) return -1;
  const bool sameTable =
      !cachedFor.owner_before(tableData) && !tableData.owner_before(cachedFor) && !cachedFor.expired();
  if (maxLevel != -1 && sameTable) return maxLevel;
  int best = -1;
  bool any = false;
  for (const auto& row : tableData->DataList()) {
    if (!row) continue;
    if (!any || row->level() > best) best = row->level();
    any = true;
  }
  maxLevel = any ? best : -1;
  cachedFor = tableData;
  return maxLevel;
}

}  // namespace Kestovar
