#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "heroes_shop/ShopSystem.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class ItemReward;
}
class HUDGoods;

// One package card: name, description, price, sale tag, background and reward icons of a ShopPackage
// row. In a shop page it only opens the package popup; inside the popup the same card buys.
class ShopComponentPackage : public engine::Component {
 public:
  int packageIdx = 0;
  InAppPurchaseLocation location = InAppPurchaseLocation::shop;
  engine::rx::CompositeDisposable disposables;
  std::function<void()> CloseAction;
  engine::Ref<engine::GameObject> noadsObj;
  bool isSmall = false;
  engine::Ref<engine::ui::Text> PackageName;
  engine::Ref<engine::ui::Text> PackageDesc;
  std::vector<engine::Ref<Kestovar::ItemReward>> itemRewards;
  engine::Ref<engine::ui::Image> bgImg;
  engine::Ref<engine::GameObject> SaleObj;
  engine::Ref<engine::ui::Text> SaleText;
  engine::Ref<engine::ui::Button> PurchaseBtn;
  engine::Ref<engine::ui::Text> PurchasePriceText;
  engine::Ref<engine::GameObject> TimeLimitObj;
  engine::Ref<engine::ui::Text> TimeLimitText;
  engine::Ref<HUDGoods> gemInfo;
  engine::Ref<HUDGoods> energyInfo;
  bool isPopup = false;

  void Awake() override;
  void OnDestroy() override;
  // Fills the card; false (and the reward views hidden) when the row does not exist.
  bool Set(int packageidx, bool isPopup, std::function<void()> close);
  void OnClickPurchase();

  // A complete card under parent; it can be cloned with engine::Instantiate.
  static ShopComponentPackage& Build(engine::GameObject& parent, const char* name = "ShopComponentPackage");
  static constexpr int kRewardViews = 4;

 private:
  void Purchase();
};
