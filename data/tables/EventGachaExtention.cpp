/*
 * Takes the level cap from the row count, null entries included, and charges a constant price.
 */
#include "data/tables/EventGachaExtention.h"

#include "data/tables/EventGacha.h"

namespace Kestovar {

int32_t EventGachaExtention::GetMaxLevel(const EventGacha& tableData) {
  return int32_t(tableData.DataList().size());
}

engine::BigInteger EventGachaExtention::GetGachaPrice(const EventGacha&) {
  return engine::BigInteger(1);
}

}  // namespace Kestovar
