#include "data/player/DailyProductData.h"

#include <optional>
#include <string>
#include <utility>

#include "data/player/PlayerContext.h"
#include "data/player/SavedNumbers.h"

using Kestovar::SavedNumbers;

DailyProductData::DailyProductData(int pid, bool isBuy, engine::BigInteger value, int price,
                                   int64_t nextAdsTicks, int adsCount, int discount)
    : pid(pid),
      isBuy(isBuy),
      value(std::move(value)),
      price(price),
      nextAdsTime(SavedNumbers::BoundTicks(
          "DailyProductData", "next advertisement of product " + std::to_string(pid), nextAdsTicks)),
      adsCount(adsCount),
      discount(discount) {
  const std::string product = "product " + std::to_string(pid) + " ";
  if (this->value < engine::BigInteger(0)) {
    SavedNumbers::Report("DailyProductData", product + "amount", this->value.ToString(), "taken as 0");
    this->value = engine::BigInteger(0);
  }
  this->price = SavedNumbers::Bound("DailyProductData", product + "price", this->price, 0, std::nullopt);
  const int views = Kestovar::PlayerContext::Define("shop_daily_goods_ad_views");
  this->adsCount = SavedNumbers::Bound("DailyProductData", product + "advertisement views", this->adsCount, 0,
                                       views > 0 ? std::optional<int>(views) : std::nullopt);
  this->discount = SavedNumbers::Bound("DailyProductData", product + "discount", this->discount, 0, 100);
}
