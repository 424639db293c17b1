#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Dictionary.h"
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

namespace Kestovar {
class ItemReward;
class ShopQuestPassData;
}  // namespace Kestovar

// The premium-pass offer: its price and discount, a panel of everything the premium column of the
// whole ladder holds, and the purchase.
class PopupPremiumPack : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupPremiumPack;

  engine::Ref<engine::ui::Button> infoBtn;
  engine::Ref<engine::GameObject> infoObj;
  std::vector<engine::Ref<Kestovar::ItemReward>> infoItemList;
  engine::Ref<engine::ui::Button> buyBtn;
  engine::Ref<engine::ui::Text> buyBtnText;
  engine::Ref<engine::ui::Text> saleTagText;
  // (reward type, reward index) -> the premium column's sum over every level.
  engine::Dictionary<std::pair<int, int>, engine::BigInteger> pRewardDict;
  std::shared_ptr<Kestovar::ShopQuestPassData> passTd;

  void OnClickBuy();
  void OnClickInfoBtn();
  void OnInfoCloseTouch();

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void LeaveCamera();
  bool listening_ = false;
};
