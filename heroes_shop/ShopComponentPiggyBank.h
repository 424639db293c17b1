#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "heroes_shop/IShopContents.h"
#include "heroes_shop/ShopSystem.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class ShopPiggybankData;
}
class HUDGoods;

// The piggy bank's parts both of its views show: the gems it holds against its minimum and cap, and
// the purchase that sells them all at once.
struct PiggyBankParts {
  engine::Ref<engine::ui::Slider> gemSlider;
  engine::Ref<engine::ui::Text> gemSliderText;
  engine::Ref<engine::ui::Image> gemSliderFill;
  engine::Ref<engine::ui::Text> minRewardText;
  engine::Ref<engine::ui::Text> maxRewardText;
  engine::Ref<engine::ui::Text> rewardText;
  engine::Ref<engine::ui::Button> buyBtn;
  engine::Ref<engine::ui::Text> buyBtnText;

  // The table's first row, which is the bank; null (logged) without one.
  static std::shared_ptr<Kestovar::ShopPiggybankData> FirstRow();
  // The range and the limits, once when the view is made.
  void Prepare(const Kestovar::ShopPiggybankData& row, engine::ui::Text* tag) const;
  // The bank's gems now; returns them.
  int Show(const Kestovar::ShopPiggybankData& row) const;
  // Sells the bank when it holds at least its minimum: the gems fly from `from` to `target` (the HUD's
  // counter without one), the bank empties and `done` runs with the gems sold.
  static void Purchase(const std::shared_ptr<Kestovar::ShopPiggybankData>& row,
                       InAppPurchaseLocation location, engine::Transform* from, engine::Ref<HUDGoods> target,
                       std::function<void(int gems)> done);
  // The analytics of a sold bank.
  static void SendSold(const std::string& place, int gems);
  // Builds the parts under parent.
  void Build(engine::GameObject& parent);
};

// The shop's piggy-bank section; the shop refreshes it with its own gem counter.
class ShopComponentPiggyBank : public IShopContents {
 public:
  engine::Ref<engine::Transform> pigTrans;
  engine::Ref<engine::ui::Text> saleText;
  engine::Ref<engine::ui::Text> descText;
  PiggyBankParts parts;
  std::shared_ptr<Kestovar::ShopPiggybankData> tableData;
  engine::Ref<HUDGoods> gemInfo;

  void Awake() override;
  void Set(HUDGoods* gemInfo);
  void OnClickPurchase();

  static ShopComponentPiggyBank& Build(engine::GameObject& parent);
};
