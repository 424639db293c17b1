/*
 * Joins the village, battle and shop bindings into one list, built on the first call and shared by
 * reference afterwards.
 */
#include "data/tables/TableBinding.h"

namespace Kestovar::detail {

const std::vector<TableBinding>& AllTableBindings() {
  static const std::vector<TableBinding> bindings = [] {
    std::vector<TableBinding> all;
    all.reserve(69);
    AddVillageTableBindings(all);
    AddBattleTableBindings(all);
    AddShopTableBindings(all);
    return all;
  }();
  return bindings;
}

}  // namespace Kestovar::detail
