#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace Kestovar {

class ShopCurrency;
class ShopCurrencyData;

class ShopCurrencyExtention {
 public:
  ShopCurrencyExtention() = delete;

  // The group of the rows that sell potions; the currency shop filters them out by it.
  static int32_t PotionGroupNumber;

  // 10001 in the event game, 0 otherwise.
  static int32_t GetStageByGameType(const ShopCurrency& tableData, bool eventGameType);
  // Every row, in table order (the table's own list).
  static const std::vector<std::shared_ptr<ShopCurrencyData>>& GetListByGameType(
      const ShopCurrency& tableData);
};

}  // namespace Kestovar
