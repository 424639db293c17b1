#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class ShopCurrencyData;
}
class HUDGoods;

// One product card of the currency shop: gems bought with money, energy and gold bought with gems,
// items bought for the price their row names. It shows its row and performs the purchase.
class Currencyitem : public engine::Component {
 public:
  engine::Ref<engine::GameObject> PromotionBadgeRoot;
  engine::Ref<engine::ui::Text> PromotionBadgeText;
  engine::Ref<engine::ui::Text> PromotionValueText;
  engine::Ref<engine::GameObject> PromotionTextLineObj;
  engine::Ref<engine::ui::Text> CurrencyValueText;
  engine::Ref<engine::ui::Text> CurrencyPriceText;
  engine::Ref<engine::ui::Text> CurrencyPriceMaterialText;
  engine::Ref<engine::ui::Image> RewardIcon;
  engine::Ref<engine::ui::Image> ValueIcon;
  engine::Ref<engine::ui::Button> PurchaseBtn;
  engine::Ref<engine::ui::Button> PurchaseBtnMaterial;
  engine::Ref<engine::GameObject> ArrowObj;
  engine::Ref<HUDGoods> customGemInfo;
  engine::Ref<HUDGoods> customEnergyInfo;
  int Sufficient = -1;
  bool isPromotion = false;
  std::shared_ptr<Kestovar::ShopCurrencyData> tableData;
  // Runs after every completed purchase.
  std::function<void()> OnPurchaseSuccess;

  void Set(const std::shared_ptr<Kestovar::ShopCurrencyData>& td, int value);
  void OnClickPurchase();
  void ArrowObjActive();

  // The amount a purchase of the row grants now: the first-purchase share of a paid row not bought
  // before with its bonus, else reward_value. The badge, the value text and the insufficient
  // popup's recommendation all use it, so nothing shows more than a purchase gives.
  static long long GrantedAmount(const Kestovar::ShopCurrencyData& td);
  // Whether the row's first-purchase bonus is still on offer (counter 0, a product id and a rate).
  static bool IsPromotion(const Kestovar::ShopCurrencyData& td);
  // w of the first-purchase share, in thousandths of reward_value.
  static int BonusPerMille(const Kestovar::ShopCurrencyData& td);

  void Awake() override;
  void OnDisable() override;

  // A card under parent, its buy buttons bound.
  static Currencyitem& Build(engine::GameObject& parent);

 private:
  // Grants a bought gem row (its first-purchase share while on offer) and returns the amount.
  static long long GrantGemRow(const Kestovar::ShopCurrencyData& td);
};
