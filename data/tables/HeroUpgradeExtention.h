#pragma once
#include <memory>

namespace Kestovar {

class HeroUpgrade;

// Queries over the HeroUpgrade table.
class HeroUpgradeExtention {
 public:
  // The level of the table's last row; -1 for an empty table. Computed once per table and kept.
  static int GetMaxLevel(const std::shared_ptr<HeroUpgrade>& tableData);

  // The cached answer; -1 until computed.
  static int MaxLevel;
};

}  // namespace Kestovar
