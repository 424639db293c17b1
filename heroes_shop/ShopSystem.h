#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/system/DateTime.h"

namespace engine {
class BigInteger;
}
class ItemData;
class PackageData;
namespace Kestovar {
class ShopPackageData;
class ShopDailyGoodsData;
}  // namespace Kestovar

// Where a purchase was started, sent to analytics by name.
enum class InAppPurchaseLocation : int { none = -1, shop = 0, popup = 1, hire = 2, upgrade = 3 };

// The shop's logic: the entitlements that follow from the bought products, the rolling package
// offer, the package queues per order, the daily shop's generator and the purchase hand-off through
// which every paid product is granted.
class ShopSystem {
 public:
  ShopSystem();
  virtual ~ShopSystem();

  static constexpr int ShopDailyGemProductOrder = 1;
  static constexpr int ShopDailyGoldProductOrder = 2;
  static constexpr int ShopDailyResettableOrder = 3;
  static constexpr int ShopVipTableIdx = 100001;
  static constexpr int SubjugationPackageIdx = 10006;
  static constexpr const char* ShopPackageOrderKey = "PackageRollingOrder";
  static constexpr int DailyGoldProductID = 201;
  static constexpr const char* StarterProductId = "vorel_package_001";
  static constexpr const char* PremiumPassProductId = "vorel_pass_001";

  int vip_icon_ad_count = 5;
  int cur_vip_ad_count = 0;
  engine::DateTime vipStartTime;
  bool adsFree = false;
  // The ads-free entitlement; screens subscribe to it.
  engine::rx::ReactiveProperty<bool> IsAdsFree{false};
  // The player owns the premium pass.
  bool premiumPass = false;
  engine::rx::CompositeDisposable disposables;
  InAppPurchaseLocation curLocation = InAppPurchaseLocation::none;
  std::shared_ptr<PackageData> curPackageData;
  std::shared_ptr<Kestovar::ShopPackageData> curPackageTData;
  // The ShopPackage row the rotation offers now; 0 when nothing can be offered.
  engine::rx::ReactiveProperty<int> CurPackageIdx{0};

  bool IsEnablePremiumReward() const { return premiumPass; }

  // A new player: nothing to make.
  virtual void CreateData() {}
  // Entitlements and the rolling package from the loaded player data.
  virtual void Init();
  // After the current package was bought: offers the next one still on sale.
  virtual void AssignPackage();

  // The queue of package order index + 1, rebuilt when missing or empty; null for a negative index or
  // one still beyond the rebuilt list.
  std::deque<int>* GetActivePackageQueue(int orderIndex);
  void ResetActivePackageAll();
  std::deque<int>& ResetActivePackageOrder(int orderIndex);
  void RefreshActivePackage(int orderIndex);

  // Makes the day's daily-shop products anew: one per slot number the rows name, in slot order.
  virtual void ResetDailyProduct();
  // One slot's product among its rows: one not yet taken, hero cards one short of a level first.
  std::shared_ptr<Kestovar::ShopDailyGoodsData> FindProduct(
      const std::vector<std::shared_ptr<Kestovar::ShopDailyGoodsData>>& rows);
  // Draws a new product for the resettable slot and puts it in place of that slot's product.
  void ResetDailyGemProduct();
  bool IsBuyDailyProduct(int pid) const;
  std::shared_ptr<ItemData> GetUserItemData(int itemId) const;
  void ResetADCardtime();
  void SetPremiumPass(bool value);
  void SetADFree(bool value);
  // After each watched advertisement: the step of the ads-free reminder, whose counter nothing
  // raises, so it has no effect.
  virtual void AddADCount();
  void ChangeMode() { disposables.Clear(); }

  // A paid product: the store is asked first; only its Purchased answer grants (the id joins the
  // bought list, the starter product turns ads-free on, OnSuccess, the immediate save). Cancelled
  // or failed, nothing is granted and OnFailure runs. A second purchase while one waits is refused.
  virtual void InappPurchase(const std::string& product_id, int itemIdx, InAppPurchaseLocation location,
                             std::function<void()> OnSuccess, std::function<void()> OnFailure = {});
  // A purchase waits for the store's answer.
  bool IsPurchasePending() const { return pending_; }

  // The gold a daily gold product pays now.
  static engine::BigInteger DailyGoldValue();

 private:
  void GrantPurchase(const std::string& productId, const std::function<void()>& onSuccess);
  bool pending_ = false;
  // Lets a late store answer find out that the system is gone.
  std::shared_ptr<ShopSystem*> self_;
};

const char* ToString(InAppPurchaseLocation location);
