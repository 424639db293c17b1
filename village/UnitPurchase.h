#pragma once
#include <functional>
#include <memory>

#include "engine/system/BigInteger.h"

class InGameBeggar;

// A unit bought on a card or by the subjugation bar is paid before its walker exists and joins its
// army only when the walker is ready. Until then it holds one of the army's free places, so that a
// quick second press cannot pass the army's cap, and when no walker comes its price goes back.
namespace Kestovar::UnitPurchase {

// One army place held for a unit: by a purchase until its walker comes or does not, or ahead of a
// purchase that starts later. Dropped unused, it frees its place.
class Order;

// Units paid for whose walker has not come yet, of the subjugation army or of the village army.
int Pending(bool subjugation);
// The army's free places less the units on their way to it.
int FreePlaces(bool subjugation);
// Takes the price (nothing when it is 0 or less), holds a place and asks the village for a walker
// of unit from barracks. When the walker is ready the place is released and arrived runs with it
// (the caller adds the unit to its army). When no walker comes (the answer is none, or the request
// is dropped with the village or the pool), the place is released and the price given back.
// False, with nothing taken, while no village is loaded.
// With held, the purchase takes that place instead of a new one.
bool Start(int unit, int barracks, bool subjugation, const engine::BigInteger& price,
           std::function<void(InGameBeggar&)> arrived, std::shared_ptr<Order> held = nullptr);
// Holds one place of that army now for a purchase that starts later.
std::shared_ptr<Order> Hold(bool subjugation);

}  // namespace Kestovar::UnitPurchase
