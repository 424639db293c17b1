/*
 * Finds the units of a barracks line by scanning the table once per (bid, horiz) pair and keeping
 * the list in a static cache. The table is not part of the cache key, so ResetCache must run when
 * the tables change; an engine reset triggers it.
 */
#include "data/tables/BarracksUnitExtention.h"

#include "data/tables/BarracksUnit.h"
#include "engine/core/Engine.h"

namespace Kestovar {

engine::Dictionary<std::pair<int32_t, int32_t>, std::shared_ptr<const std::vector<int32_t>>>
    BarracksUnitExtention::lineListDict;

namespace {
// Each engine run loads its own tables, so the lists of the last run go with it.
[[maybe_unused]] const bool kResetWithEngine =
    (engine::Engine::OnReset([] { BarracksUnitExtention::ResetCache(); }), true);
}  // namespace

const std::vector<int32_t>& BarracksUnitExtention::GetTypeUnitList(const BarracksUnit& tableData, int32_t bid,
                                                                   int32_t horiz) {
  const auto key = std::make_pair(bid, horiz);
  auto it = lineListDict.find(key);
  if (it != lineListDict.end()) return *it->second;
  auto list = std::make_shared<std::vector<int32_t>>();
  for (const auto& row : tableData.DataList()) {
    if (row && row->barracks_idx() == bid && row->unit_horizontal() == horiz) list->push_back(row->idx());
  }
  // An empty list is cached too, so a pair without rows is not scanned again.
  lineListDict.emplace(key, list);
  return *list;
}

void BarracksUnitExtention::ResetCache() {
  lineListDict.clear();
}

}  // namespace Kestovar
