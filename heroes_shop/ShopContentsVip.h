#pragma once
#include "engine/core/Ref.h"
#include "heroes_shop/IShopContents.h"
#include "heroes_shop/ShopSystem.h"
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

// The shop's ads-free section: shown only while the player still sees advertisements.
class ShopContentsVip : public IShopContents {
 public:
  engine::Ref<engine::ui::Button> PurchaseBtn;
  engine::Ref<engine::GameObject> ApplyBtn;
  engine::Ref<engine::ui::Text> CurrencyPriceText;
  engine::Ref<engine::GameObject> SaleObj;
  engine::Ref<engine::ui::Text> SaleText;

  void Awake() override;
  void Init() override;
  void UpdateBtn();
  // Opens the popup and starts the purchase both: the popup can stay on top, now for an owned offer.
  void OnClickPurchase();

  static ShopContentsVip& Build(engine::GameObject& parent);
};

// One row of the VIP table with a price; its button does nothing.
class ShopComponentVip : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> btn;
  engine::Ref<engine::GameObject> applying;
  engine::Ref<engine::ui::Text> textPrice;
  InAppPurchaseLocation location = InAppPurchaseLocation::shop;
  int tableIdx = -1;

  void Awake() override;
  void Set(int tableIdx);
  void OnPurchase() {}
};

class PopupVIP : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupVIP;

  engine::Ref<ShopComponentVip> vip;

  void Set(int tableIdx);

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
