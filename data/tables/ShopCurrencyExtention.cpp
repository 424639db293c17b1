/*
 * Maps the game type to a stage number and hands out the currency rows unfiltered, leaving any
 * selection by stage or group to the caller.
 */
#include "data/tables/ShopCurrencyExtention.h"

#include "data/tables/ShopCurrency.h"

namespace Kestovar {

int32_t ShopCurrencyExtention::PotionGroupNumber = 4;

int32_t ShopCurrencyExtention::GetStageByGameType(const ShopCurrency&, bool eventGameType) {
  return eventGameType ? 10001 : 0;
}

const std::vector<std::shared_ptr<ShopCurrencyData>>& ShopCurrencyExtention::GetListByGameType(
    const ShopCurrency& tableData) {
  return tableData.DataList();
}

}  // namespace Kestovar
