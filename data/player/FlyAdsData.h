#pragma once
#include "data/player/IClientData.h"
#include "engine/rx/ReactiveProperty.h"

// The flying-ad bonus level.
class FlyAdsData : public IClientData {
 public:
  int CurIdx = 1;
  engine::rx::ReactiveProperty<int> CurIdxProperty{1};
};
