#pragma once
#include <cstdint>
#include <memory>

namespace engine {
class DateTime;
}

namespace Kestovar {

class IPackageRecordList;
class ShopPackage;
class ShopPackageData;

class ShopPackageExtention {
 public:
  ShopPackageExtention() = delete;

  // The idx of the first hero package (type 3) whose first reward is the hero hid; -1 when none.
  static int32_t GetHeroPackageIndex(const ShopPackage& tableData, int32_t hid);

  // The next package of the rotating offer after curOrder: orders run 1..max and wrap to 1 (a
  // curOrder of 0, above max or below 0 starts at 1); each order is tried once, its first row taken.
  // A package without a record gets one (bought 0 times) and is offered; one still on sale
  // (limit_count <= 0, or bought fewer times) gets now as its start time and is offered; a sold-out
  // one is passed over. None when nothing is on sale or no row has an order of 1 or more.
  static std::shared_ptr<ShopPackageData> GetNextPackage(const ShopPackage& tableData, int32_t curOrder,
                                                         IPackageRecordList& records,
                                                         const engine::DateTime& now);
};

}  // namespace Kestovar
