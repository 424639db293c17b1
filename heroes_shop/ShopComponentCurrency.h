#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "heroes_shop/IShopContents.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine
class Currencyitem;
class HUDGoods;

// One titled list of currency-shop cards: the rows of a group that give one currency (every row of
// the potion group). Cards are made on first need and reused.
class ShopComponentCurrency : public engine::Component {
 public:
  int CurrencyType = 0;
  engine::Ref<engine::ui::Text> titleText;
  std::vector<engine::Ref<Currencyitem>> cachedComponets;
  // Makes one card under the given parent.
  std::function<Currencyitem&(engine::GameObject& parent)> ComponentTemplate;
  engine::Ref<engine::GameObject> scrollContent;
  engine::Ref<HUDGoods> customGemInfo;
  engine::Ref<HUDGoods> customEnergyInfo;

  bool Set(int group, int currency, int Sufficient);
  void SetCustomHudPos(HUDGoods* gem, HUDGoods* energy);
  // For each row that gives the currency, in `order`, the section filled with that row's group, so
  // it ends up showing the last such row's group (the gem and energy popups fill theirs so).
  void SetEveryGroupOf(int currency);
  // The cards shown now, in their order.
  std::vector<Currencyitem*> ActiveCards() const;

  void OnDisable() override;

  // A section under parent at pos.
  static ShopComponentCurrency& Build(engine::GameObject& parent, float y = 0);
};

// The shop's currency page: its sections filled with the table's groups, in the order of each
// group's first row; groups beyond the sections are not shown.
class ShopContentsCurrency : public IShopContents {
 public:
  std::vector<engine::Ref<ShopComponentCurrency>> cachedComponets;
  engine::Ref<engine::GameObject> scroll;
  int Sufficient = -1;

  void Init() override;
  void SetSufficientInit(int currency) { (void)currency; }

  // A page of `sections` sections under parent.
  static ShopContentsCurrency& Build(engine::GameObject& parent, int sections);
};
