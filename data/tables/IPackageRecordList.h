#pragma once
#include <cstdint>

namespace engine {
class DateTime;
}

namespace Kestovar {

// The player's package records as the rotating package offer sees them; the shop record implements
// it over its package list (the first record of a package is the one meant).
class IPackageRecordList {
 public:
  virtual ~IPackageRecordList() = default;
  // The BuyCount of the package's record; false, with buyCount unchanged, when there is no record.
  virtual bool TryGetBuyCount(int32_t packageIdx, int32_t& buyCount) const = 0;
  // Appends a record of the package: reward group 0, that start time, bought 0 times.
  virtual void AddPackageRecord(int32_t packageIdx, const engine::DateTime& startTime) = 0;
  // Restarts the offer of the package's record at that time.
  virtual void SetStartTime(int32_t packageIdx, const engine::DateTime& startTime) = 0;
};

}  // namespace Kestovar
