#include "data/player/PackageData.h"

PackageData::PackageData(int idx, int packagereward, int64_t datetime, int buycount)
    : PackageIdx(idx), PackagedRewardGroup(packagereward), StartTime(datetime), BuyCount(buycount) {
  Create();
}

void PackageData::Create() {
  BuyCntProperty.Value(BuyCount);
  mDisposables.Add(BuyCntProperty.Subscribe([this](const int& v) { BuyCount = v; }));
}

std::shared_ptr<IReadOnlyData> PackageData::Clone() const {
  return std::make_shared<PackageData>(PackageIdx, PackagedRewardGroup, StartTime.Ticks(), BuyCount);
}
