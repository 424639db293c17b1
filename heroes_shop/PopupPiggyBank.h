#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "heroes_shop/ShopComponentPiggyBank.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The piggy bank on its own, opened from the side column and the battle result: the gems it holds,
// its full mark from the minimum on, and the purchase.
class PopupPiggyBank : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupPiggyBank;

  engine::Ref<engine::GameObject> maxObj;
  engine::Ref<engine::ui::Text> tagText;
  engine::Ref<engine::Transform> pigTrans;
  PiggyBankParts parts;
  std::shared_ptr<Kestovar::ShopPiggybankData> tableData;
  InAppPurchaseLocation location = InAppPurchaseLocation::popup;
  engine::Ref<HUDGoods> customFlyTarget;

  void Awake() override;
  void Init(bool isShop, HUDGoods* flyTarget = nullptr);
  void OnClickPurchase();

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
