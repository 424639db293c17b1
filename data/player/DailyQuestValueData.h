#pragma once
#include "data/player/IClientData.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/system/BigInteger.h"

// One daily quest drawn today.
class DailyQuestValueData : public IClientData {
 public:
  engine::rx::ReactiveProperty<engine::BigInteger> prop{engine::BigInteger(0)};
  // The reward has been taken.
  bool receive = false;
};
