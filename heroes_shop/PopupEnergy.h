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

// The energy shop: one section of the energy rows bought with gems, with the popup's own energy and
// gem counters. Filled once, when created.
class PopupEnergy : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupEnergy;

  engine::Ref<ShopComponentCurrency> component;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<HUDGoods> hudEnergyInfo;
  engine::Ref<HUDGoods> hudGemInfo;

  void Awake() override;
  void OnShowAfter() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
