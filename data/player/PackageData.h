#pragma once
#include <cstdint>
#include <memory>

#include "data/player/IReadOnlyData.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/system/DateTime.h"

// One package the shop has offered.
class PackageData : public IReadOnlyData {
 public:
  PackageData(int idx, int packagereward, int64_t datetime, int buycount);

  int PackageIdx = 0;
  int PackagedRewardGroup = 0;
  // When the current offer started; 1970-01-01 after a purchase.
  engine::DateTime StartTime;
  int BuyCount = 0;
  // The offer's remaining time as the package widget shows it; -1 after a purchase.
  engine::rx::ReactiveProperty<int> RemainTimeProperty{0};
  engine::rx::ReactiveProperty<int> BuyCntProperty{0};

  void Create() override;
  // The player bought the package.
  void BuyPackage();
  std::shared_ptr<IReadOnlyData> Clone() const override;

 private:
  engine::rx::CompositeDisposable disposables_;
};
