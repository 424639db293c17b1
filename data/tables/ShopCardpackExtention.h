#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace Kestovar {

class ShopCardpack;
class ShopCardpackData;

class ShopCardpackExtention {
 public:
  ShopCardpackExtention() = delete;

  // Card packs are sold in the main game only: stage 1.
  static int32_t GetStageByGameType(const ShopCardpack& tableData);
  // The packs of stage 1, in table order.
  static std::vector<std::shared_ptr<ShopCardpackData>> GetListByGameType(const ShopCardpack& tableData);
};

}  // namespace Kestovar
