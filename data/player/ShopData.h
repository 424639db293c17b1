#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "data/player/DailyProductData.h"
#include "data/player/IClientData.h"
#include "data/player/PackageData.h"
#include "data/tables/IPackageRecordList.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/system/DateTime.h"

// The shop's state: offered packages, advertisements watched and the daily products.
class ShopData : public IClientData, public Kestovar::IPackageRecordList {
 public:
  std::vector<std::shared_ptr<PackageData>> packageDatas;
  int AdCount = 0;
  engine::rx::ReactiveProperty<int> Adcountproperty{0};
  engine::DateTime AdCreateTime;
  engine::rx::ReactiveProperty<int> ADRemainTimeProperty{0};
  std::vector<std::shared_ptr<DailyProductData>> dailyDataList;
  // The package rotation queues per shop position.
  std::vector<std::deque<int>> ActivePackageIDList;

  // Binds the advertisement count; later counts are written back and saved. Running it again rebinds.
  void Create();
  // The day's products, made anew first when the list holds fewer than the daily shop has slots.
  std::vector<std::shared_ptr<DailyProductData>>& GetDailyDataList();
  // The number of daily-shop slots: the slot numbers (1 and up) that ShopDailyGoods rows name.
  static int DailySlotCount();

  // The first record of the package, or none.
  std::shared_ptr<PackageData> GetPackageData(int packageIdx) const;

  // The records as the rotating package offer sees them.
  bool TryGetBuyCount(int32_t packageIdx, int32_t& buyCount) const override;
  void AddPackageRecord(int32_t packageIdx, const engine::DateTime& startTime) override;
  void SetStartTime(int32_t packageIdx, const engine::DateTime& startTime) override;

 private:
  engine::rx::CompositeDisposable disposables_;
};
