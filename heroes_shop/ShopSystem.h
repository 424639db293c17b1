#pragma once
#include "engine/rx/ReactiveProperty.h"

// The shop's products and owned flags. The products and their screens come with the shop; here is
// what the player records read.
class ShopSystem {
 public:
  virtual ~ShopSystem() = default;

  // The player owns the premium pass.
  bool premiumPass = false;
  // The player owns the ads-free product.
  engine::rx::ReactiveProperty<bool> IsAdsFree{false};
  // The ShopPackage key of the package the rotation offers now; the rotation comes with the shop.
  engine::rx::ReactiveProperty<int> CurPackageIdx{0};

  virtual void CreateData() {}
  // Sets the owned flags from the bought products.
  virtual void Init();

  // Makes the day's daily-shop products anew: one per slot of the daily shop, none bought, no
  // advertisement wait.
  virtual void ResetDailyProduct();
  // After each watched advertisement: the step of the ads-free reminder, whose counter nothing raises
  // yet, so it has no effect.
  virtual void AddADCount() {}
};
