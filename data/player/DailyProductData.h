#pragma once
#include <cstdint>

#include "data/player/IClientData.h"
#include "engine/system/BigInteger.h"
#include "engine/system/DateTime.h"

// One product of the daily shop.
class DailyProductData : public IClientData {
 public:
  DailyProductData() = default;
  // The saved numbers are brought inside what the shop allows (a price and an amount not below 0,
  // the advertisement views of the day, a discount in percent).
  DailyProductData(int pid, bool isBuy, engine::BigInteger value, int price, int64_t nextAdsTicks,
                   int adsCount, int discount);

  int pid = 0;
  bool isBuy = false;
  engine::BigInteger value;
  int price = 0;
  engine::DateTime nextAdsTime;
  int adsCount = 0;
  // Percent.
  int discount = 0;
};
