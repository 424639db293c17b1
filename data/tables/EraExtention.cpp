#include "data/tables/EraExtention.h"

#include "data/tables/Era.h"

namespace Kestovar {

int EraExtention::MaxEraIdx = -1;

namespace {
// The table the cache was computed from; another table (a reload, a test fixture) is asked again.
std::weak_ptr<Era> cachedFor;
}  // namespace

int EraExtention::GetMaxEra(const std::shared_ptr<Era>& tableData) {
  if (!tableData) return -1;
  const bool sameTable =
      !cachedFor.owner_before(tableData) && !tableData.owner_before(cachedFor) && !cachedFor.expired();
  if (MaxEraIdx != -1 && sameTable) return MaxEraIdx;
  int best = -1;
  bool any = false;
  for (const auto& row : tableData->DataList()) {
    if (!row) continue;
    if (!any || row->idx() > best) best = row->idx();
    any = true;
  }
  MaxEraIdx = any ? best : -1;
  cachedFor = tableData;
  return MaxEraIdx;
}

}  // namespace Kestovar
