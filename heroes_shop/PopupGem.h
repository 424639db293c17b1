#pragma once
#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
namespace ui {
class Text;
}
}  // namespace engine
class HUDGoods;
class ShopComponentCurrency;

// The gem shop: one section of the paid gem products, with its own gem counter for the bought gems
// to land on. Filled once, when created.
class PopupGem : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupGem;

  engine::Ref<ShopComponentCurrency> component;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<HUDGoods> hudGemInfo;

  void Awake() override;
  void OnShowAfter() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
