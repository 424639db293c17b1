#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "data/player/DailyProductData.h"
#include "data/player/IClientData.h"
#include "data/player/PackageData.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/system/DateTime.h"

// The shop's state: offered packages, advertisements watched and the daily products.
class ShopData : public IClientData {
 public:
  std::vector<std::shared_ptr<PackageData>> packageDatas;
  int AdCount = 0;
  engine::rx::ReactiveProperty<int> Adcountproperty{0};
  engine::DateTime AdCreateTime;
  engine::rx::ReactiveProperty<int> ADRemainTimeProperty{0};
  std::vector<std::shared_ptr<DailyProductData>> dailyDataList;
  // The package rotation queues per shop position.
  std::vector<std::deque<int>> ActivePackageIDList;
};
