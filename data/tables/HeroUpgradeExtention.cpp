#include "data/tables/HeroUpgradeExtention.h"

#include "data/tables/HeroUpgrade.h"

namespace Kestovar {

int HeroUpgradeExtention::MaxLevel = -1;

namespace {
// The table the cache was computed from; another table (a reload, a test fixture) is asked again.
std::weak_ptr<HeroUpgrade> cachedFor;
}  // namespace

int HeroUpgradeExtention::GetMaxLevel(const std::shared_ptr<HeroUpgrade>& tableData) {
  if (!tableData) return -1;
  const bool sameTable =
      !cachedFor.owner_before(tableData) && !tableData.owner_before(cachedFor) && !cachedFor.expired();
  if (MaxLevel != -1 && sameTable) return MaxLevel;
  const auto& rows = tableData->DataList();
  MaxLevel = rows.empty() || !rows.back() ? -1 : rows.back()->level();
  cachedFor = tableData;
  return MaxLevel;
}

}  // namespace Kestovar
