#pragma once
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
namespace ui {
class Text;
}
}  // namespace engine
class HUDGoods;
class ShopComponentPackage;

// The offer of one shop package: a package card in purchase mode. A purchase ends by hiding the
// popup, which runs its opener's close action.
class PopupPackage : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupPackage;

  engine::Ref<ShopComponentPackage> package;
  engine::Ref<engine::ui::Text> gemText;
  engine::Ref<HUDGoods> GemInfo;
  engine::Ref<HUDGoods> EnergyInfo;
  engine::rx::CompositeDisposable disposables;

  void Show() override;
  void Hide() override;
  void OnDestroy() override;
  void Set(int idx);
  void OnChangeCash(int cash);
  // The package the card was last set to; 0 before.
  int PackageIdx() const;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
