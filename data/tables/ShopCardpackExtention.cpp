/*
 * Filters the card packs into a new list that shares the row objects with the table.
 */
#include "data/tables/ShopCardpackExtention.h"

#include "data/tables/ShopCardpack.h"

namespace Kestovar {

int32_t ShopCardpackExtention::GetStageByGameType(const ShopCardpack&) {
  return 1;
}

std::vector<std::shared_ptr<ShopCardpackData>> ShopCardpackExtention::GetListByGameType(
    const ShopCardpack& tableData) {
  std::vector<std::shared_ptr<ShopCardpackData>> list;
  for (const auto& row : tableData.DataList()) {
    // Repeats the stage that GetStageByGameType returns, so both must change together.
    if (row && row->stage() == 1) list.push_back(row);
  }
  return list;
}

}  // namespace Kestovar
