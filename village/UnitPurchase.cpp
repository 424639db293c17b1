#include "village/UnitPurchase.h"

#include <memory>
#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/player/UserDataSystem.h"
#include "village/CurrentVillage.h"
#include "village/InGameBeggar.h"
#include "village/InGameTycoon.h"

using Kestovar::PlayerContext;

namespace Kestovar::UnitPurchase {
namespace {

int& PendingOf(bool subjugation) {
  static int pending[2] = {0, 0};
  return pending[subjugation ? 1 : 0];
}

void Pay(const engine::BigInteger& amount) {
  GameRoot* root = GameRoot::Instance();
  // A request dropped while the game itself goes down has nobody left to pay.
  UserDataSystem* user = root ? root->Find<::UserDataSystem>() : nullptr;
  if (!user || !user->CurMode) return;
  user->SetReward(static_cast<int>(Config::RewardType::Currency), static_cast<int>(Config::CurrencyID::Money),
                  amount);
}

}  // namespace

// One paid unit on its way. Whatever way the request ends, it ends here exactly once: by its walker,
// or by the refund when the last copy of the request goes without one.
class Order {
 public:
  explicit Order(bool subjugation) : subjugation_(subjugation) { ++PendingOf(subjugation_); }
  ~Order() { Fail(); }
  Order(const Order&) = delete;
  Order& operator=(const Order&) = delete;

  // The walker came: the place is the unit's own now.
  bool Arrive() {
    if (settled_) return false;
    settled_ = true;
    --PendingOf(subjugation_);
    return true;
  }
  void Paid(const engine::BigInteger& price) { price_ = price; }
  bool Subjugation() const { return subjugation_; }
  void Fail() {
    if (settled_) return;
    settled_ = true;
    --PendingOf(subjugation_);
    if (price_ > engine::BigInteger(0)) {
      KvLog::LogWarning("UnitPurchase: no walker came for a paid unit; its price goes back");
      Pay(price_);
    }
  }

 private:
  bool subjugation_;
  engine::BigInteger price_{0};
  bool settled_ = false;
};

int Pending(bool subjugation) {
  return PendingOf(subjugation);
}

int FreePlaces(bool subjugation) {
  int free = 0;
  if (subjugation) {
    IUserDataMode* mode = PlayerContext::Mode();
    SubjugationData* army = mode ? mode->Subjugation().get() : nullptr;
    free = army ? army->GetUnitEnoughCount() : 0;
  } else {
    StageData* stage = PlayerContext::Stage();
    free = stage ? stage->GetUnitEnoughCount() : 0;
  }
  return free - Pending(subjugation);
}

std::shared_ptr<Order> Hold(bool subjugation) {
  return std::make_shared<Order>(subjugation);
}

bool Start(int unit, int barracks, bool subjugation, const engine::BigInteger& price,
           std::function<void(InGameBeggar&)> arrived, std::shared_ptr<Order> held) {
  InGameTycoon* village = CurrentVillage();
  if (!village) {
    KvLog::LogWarning("UnitPurchase: no village to send unit " + std::to_string(unit) + " into");
    // A held place goes with its purchase.
    if (held) held->Fail();
    return false;
  }
  auto order =
      held && held->Subjugation() == subjugation ? std::move(held) : std::make_shared<Order>(subjugation);
  if (price > engine::BigInteger(0)) {
    Pay(-price);
    order->Paid(price);
  }
  village->CreateProduct(
      unit, barracks,
      [order, arrived = std::move(arrived)](InGameBeggar* walker) {
        if (!walker) {
          order->Fail();
          return;
        }
        if (order->Arrive() && arrived) arrived(*walker);
      },
      subjugation);
  return true;
}

}  // namespace Kestovar::UnitPurchase
