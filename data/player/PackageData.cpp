/*
 * Keeps an offered package's start time and purchase count. The constructor bounds the saved
 * numbers and then calls Create, after which BuyCntProperty leads and BuyCount follows it.
 */
#include "data/player/PackageData.h"

#include <string>

#include "data/player/SavedNumbers.h"

PackageData::PackageData(int idx, int packagereward, int64_t datetime, int buycount)
    : PackageIdx(idx),
      PackagedRewardGroup(packagereward),
      StartTime(Kestovar::SavedNumbers::BoundTicks(
          "PackageData", [idx] { return "start time of package " + std::to_string(idx); }, datetime)),
      BuyCount(buycount) {
  // The upper limit of kMaxInt - 1 leaves room for the increment in BuyPackage.
  BuyCount = Kestovar::SavedNumbers::Bound(
      "PackageData", [idx] { return "purchases of package " + std::to_string(idx); }, BuyCount, 0,
      Kestovar::SavedNumbers::kMaxInt - 1);
  Create();
}

void PackageData::Create() {
  // Drops the earlier subscription, so a repeated Create does not write back twice.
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
