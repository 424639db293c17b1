/*
 * Keeps a level and its reactive copy in step once Init has run.
 */
#include "data/player/FlyAdsData.h"

void FlyAdsData::Init() {
  initDisposables_.Clear();
  CurIdxProperty.Value(CurIdx);
  initDisposables_.Add(CurIdxProperty.Subscribe([this](const int& v) { CurIdx = v; }));
}

void FlyAdsData::UpgradeAdsFly(int idx) {
  CurIdxProperty.Value(idx);
}
