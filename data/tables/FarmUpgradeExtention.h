#pragma once
#include <memory>

namespace Kestovar {

class FarmUpgrade;

// Queries over the FarmUpgrade table.
class FarmUpgradeExtention {
 public:
  // The highest level of the table; -1 for an empty table. Computed once per table and kept.
  static int GetMaxLevel(const std::shared_ptr<FarmUpgrade>& tableData);

  // The cached answer; -1 until computed.
  static int maxLevel;
};

}  // namespace Kestovar
