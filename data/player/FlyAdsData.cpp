#include "data/player/FlyAdsData.h"

void FlyAdsData::Init() {
  mInitDisposables.Clear();
  CurIdxProperty.Value(CurIdx);
  mInitDisposables.Add(CurIdxProperty.Subscribe([this](const int& v) { CurIdx = v; }));
}

void FlyAdsData::UpgradeAdsFly(int idx) {
  CurIdxProperty.Value(idx);
}
