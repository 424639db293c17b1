#pragma once
#include "data/player/IClientData.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveProperty.h"

// The flying-ad bonus level.
class FlyAdsData : public IClientData {
 public:
  int CurIdx = 1;
  engine::rx::ReactiveProperty<int> CurIdxProperty{1};

  // Binds the level to its reactive copy; running it again rebinds.
  void Init();
  void UpgradeAdsFly(int idx);

 private:
  engine::rx::CompositeDisposable initDisposables_;
};
