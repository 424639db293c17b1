#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/system/Dictionary.h"

namespace Kestovar {

class BarracksUnit;

class BarracksUnitExtention {
 public:
  BarracksUnitExtention() = delete;

  // The unit ids of one barracks line position, per (barracks, position); filled on first use.
  // Each list is held by pointer so that the references handed out stay valid as the cache grows.
  static engine::Dictionary<std::pair<int32_t, int32_t>, std::shared_ptr<const std::vector<int32_t>>>
      lineListDict;

  // The idx of every row with barracks_idx bid and unit_horizontal horiz, in table order. Every call
  // for the same pair returns the same list object; callers must not change it.
  static const std::vector<int32_t>& GetTypeUnitList(const BarracksUnit& tableData, int32_t bid,
                                                     int32_t horiz);

  // Forgets the cached lists (the design tables were loaded again).
  static void ResetCache();
};

}  // namespace Kestovar
