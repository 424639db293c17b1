/*
 * Keeps the shop's advertisement count, daily products and package records. Create ties the count
 * to its property so that later changes are stored and a save is requested. The daily list is not
 * filled here: GetDailyDataList signals when it is short and hands out the same list afterwards.
 * The package methods work on the first record with a given index.
 */
#include "data/player/ShopData.h"

#include <algorithm>

#include "data/player/PlayerContext.h"
#include "data/player/PlayerSignals.h"
#include "data/tables/ShopDailyGoods.h"

void ShopData::Create() {
  // The old subscription goes first, otherwise setting the property below could request a save
  // through it.
  disposables_.Clear();
  Adcountproperty.Value(AdCount);
  disposables_.Add(Adcountproperty.Changes().Subscribe([this](const int& v) {
    AdCount = v;
    Kestovar::PlayerContext::RequestSave();
  }));
}

std::vector<std::shared_ptr<DailyProductData>>& ShopData::GetDailyDataList() {
  if (static_cast<int>(dailyDataList.size()) < DailySlotCount()) {
    Kestovar::PlayerSignals::DailyProductsShort.Invoke();
  }
  return dailyDataList;
}

int ShopData::DailySlotCount() {
  auto table = Kestovar::PlayerContext::Table<Kestovar::ShopDailyGoods>();
  if (!table) return 0;
  // The shop makes one product per slot number that rows name, so a gap in the numbers must not
  // make a full list look short (which would make the shop anew on every read).
  std::vector<int> named;
  for (const auto& row : table->DataList()) {
    if (!row) continue;
    for (int slot : row->order()) {
      // Rows naming slots 1, 2 and 2, 4 give three slots, not four.
      if (slot >= 1 && std::find(named.begin(), named.end(), slot) == named.end()) named.push_back(slot);
    }
  }
  return static_cast<int>(named.size());
}

std::shared_ptr<PackageData> ShopData::GetPackageData(int packageIdx) const {
  for (const auto& package : packageDatas) {
    if (package && package->PackageIdx == packageIdx) return package;
  }
  return nullptr;
}

bool ShopData::TryGetBuyCount(int32_t packageIdx, int32_t& buyCount) const {
  auto package = GetPackageData(packageIdx);
  if (!package) return false;
  // buyCount is written only when a record exists; otherwise the caller's value stays.
  buyCount = package->BuyCntProperty.Value();
  return true;
}

void ShopData::AddPackageRecord(int32_t packageIdx, const engine::DateTime& startTime) {
  packageDatas.push_back(std::make_shared<PackageData>(packageIdx, 0, startTime.Ticks(), 0));
}

void ShopData::SetStartTime(int32_t packageIdx, const engine::DateTime& startTime) {
  if (auto package = GetPackageData(packageIdx)) package->StartTime = startTime;
}
