#pragma once
#include <cstdint>

namespace Kestovar {

class EventGachaRandom;

class EventGachaRandomExtention {
 public:
  EventGachaRandomExtention() = delete;

  // The order of a row of group groupIdx drawn by its ratio; 0 when nothing is drawn (no row of the
  // group, or every ratio 0).
  static int32_t GetRandomReward(const EventGachaRandom& tableData, int32_t groupIdx);
};

}  // namespace Kestovar
