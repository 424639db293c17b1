#pragma once
#include <cstdint>
#include <utility>

#include "data/player/IClientData.h"
#include "engine/system/BigInteger.h"
#include "engine/system/DateTime.h"

// One product of the daily shop.
class DailyProductData : public IClientData {
 public:
  DailyProductData() = default;
  DailyProductData(int pid, bool isBuy, engine::BigInteger value, int price, int64_t nextAdsTicks,
                   int adsCount, int discount)
      : pid(pid),
        isBuy(isBuy),
        value(std::move(value)),
        price(price),
        nextAdsTime(nextAdsTicks),
        adsCount(adsCount),
        discount(discount) {}

  int pid = 0;
  bool isBuy = false;
  engine::BigInteger value;
  int price = 0;
  engine::DateTime nextAdsTime;
  int adsCount = 0;
  // Percent.
  int discount = 0;
};
