#include "data/player/PackageData.h"

PackageData::PackageData(int idx, int packagereward, int64_t datetime, int buycount)
    : PackageIdx(idx), PackagedRewardGroup(packagereward), StartTime(datetime), BuyCount(buycount) {
  Create();
}

void PackageData::Create() {
  disposables_.Clear();
  BuyCntProperty.Value(BuyCount);
  disposables_.Add(BuyCntProperty.Subscribe([this](const int& v) { BuyCount = v; }));
}

void PackageData::BuyPackage() {
  BuyCntProperty.Value(BuyCntProperty.Value() + 1);
  StartTime = engine::DateTime(1970, 1, 1, 0, 0, 0, 0, StartTime.Kind());
  RemainTimeProperty.Value(-1);
}

std::shared_ptr<IReadOnlyData> PackageData::Clone() const {
  return std::make_shared<PackageData>(PackageIdx, PackagedRewardGroup, StartTime.Ticks(), BuyCount);
}
