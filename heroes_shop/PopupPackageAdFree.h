#pragma once
#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// The ads-free offer on its own. The game stands still while it is up and resumes at the speed it
// had once it has hidden.
class PopupPackageAdFree : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupPackageAdFree;
  // The offer's ShopPackage row.
  static constexpr int adfreeTableIdx = 100001;

  engine::Ref<engine::ui::Button> PurchaseBtn;
  engine::Ref<engine::ui::Text> CurrencyPriceText;
  engine::Ref<engine::GameObject> SaleObj;
  engine::Ref<engine::ui::Text> SaleText;
  float backupTimeScale = 1;

  void Awake() override;
  void OnShowBefore() override;
  void OnHideAfter() override;
  void OnDisable() override;
  void OnClickPurchase();

  // The offer's price and sale tag, as both of its views show them.
  static void ShowOffer(engine::ui::Text* price, engine::GameObject* saleObj, engine::ui::Text* saleText);
  // What a bought offer changes besides the entitlement: the battle's faster speed, the HUD's button.
  static void AfterPurchase();

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  bool timeStopped_ = false;
};
