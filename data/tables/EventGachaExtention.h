#pragma once
#include <cstdint>

#include "engine/system/BigInteger.h"

namespace Kestovar {

class EventGacha;

class EventGachaExtention {
 public:
  EventGachaExtention() = delete;

  // One level per row.
  static int32_t GetMaxLevel(const EventGacha& tableData);
  // The event gacha costs one ticket whatever the level.
  static engine::BigInteger GetGachaPrice(const EventGacha& tableData);
};

}  // namespace Kestovar
