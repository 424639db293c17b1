/*
 * Fills a shop product from its saved numbers and brings each one that has a limit back inside it.
 */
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
          "DailyProductData", [pid] { return "next advertisement of product " + std::to_string(pid); },
          nextAdsTicks)),
      adsCount(adsCount),
      discount(discount) {
  // Names are made only for a value put back (a read of good values makes no text).
  auto named = [pid](const char* field) {
    // pid and field are captured by value so the function can outlive this call; field is only a
    // pointer, so its text must live on too, as a literal does.
    return [pid, field] { return "product " + std::to_string(pid) + " " + field; };
  };
  // The parameter hides the member of the same name and has been moved from, so the stored amount
  // is read through this.
  if (this->value < engine::BigInteger(0)) {
    SavedNumbers::Report("DailyProductData", named("amount")(), this->value.ToString(), "taken as 0");
    this->value = engine::BigInteger(0);
  }
  this->price = SavedNumbers::Bound("DailyProductData", named("price"), this->price, 0, std::nullopt);
  const int views = Kestovar::PlayerContext::Define("shop_daily_goods_ad_views");
  // With 3 views defined the range is 0 to 3; a definition of 0 or less sets no upper end.
  this->adsCount = SavedNumbers::Bound("DailyProductData", named("advertisement views"), this->adsCount, 0,
                                       views > 0 ? std::optional<int>(views) : std::nullopt);
  this->discount = SavedNumbers::Bound("DailyProductData", named("discount"), this->discount, 0, 100);
}
