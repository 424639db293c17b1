#pragma once
#include "data/player/IClientData.h"
#include "engine/system/DateTime.h"

// When the farm boosts end; tick 0 when never used.
class BoostData : public IClientData {
 public:
  engine::DateTime moneyBoostEndTime;
  engine::DateTime speedBoostEndTime;
};
