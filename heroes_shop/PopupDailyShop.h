#pragma once
#include <memory>
#include <vector>

#include "core/ILocalizeRefresh.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/ScopedDisposable.h"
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
class ShopDailyGoodsData;
}  // namespace Kestovar
class DailyProductData;

// One product of the daily shop: bought once with gems, or claimed by advertisements a number of
// times a day with a cool time between the views.
class ShopDailyItemComponent : public engine::Component, public Kestovar::ILocalizeRefresh {
 public:
  engine::Ref<engine::ui::Text> nameText;
  engine::Ref<Kestovar::ItemReward> itemInfo;
  engine::Ref<engine::GameObject> finObj;
  engine::Ref<engine::GameObject> saleTagObj;
  engine::Ref<engine::ui::Text> saleText;
  engine::Ref<engine::GameObject> heroCardReqObj;
  engine::Ref<engine::GameObject> coolTimeObj;
  engine::Ref<engine::ui::Text> coolTimeText;
  engine::Ref<engine::ui::Button> adsBtn;
  engine::Ref<engine::ui::Text> adsCountText;
  engine::Ref<engine::GameObject> adsIcon;
  engine::Ref<engine::GameObject> noAdsIcon;
  engine::Ref<engine::ui::Button> gemBtn;
  engine::Ref<engine::ui::Text> gemPriceText;
  std::shared_ptr<Kestovar::ShopDailyGoodsData> product;
  std::shared_ptr<DailyProductData> dailyData;
  engine::rx::ScopedDisposable timeDispose;

  void Awake() override;
  void OnDisable() override;
  void Set(const std::shared_ptr<DailyProductData>& data);
  void OnClickBuy();
  void CalculateResetTime();
  void RefreshText() override {}
  void UpdateUI() {}

  static ShopDailyItemComponent& Build(engine::GameObject& parent, const std::string& name);

 private:
  bool Done() const;
  void SetButtons(bool usable);
  void BuyWithGems();
  void ClaimByAdvertisement();
  bool adPending_ = false;
};

// The daily shop: the day's products and the time to the next daily reset.
class PopupDailyShop : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupDailyShop;
  static constexpr int kCards = 12;

  std::vector<engine::Ref<ShopDailyItemComponent>> itemArr;
  engine::Ref<engine::ui::Text> timeText;
  engine::rx::ScopedDisposable timeDispose;

  void Awake() override;
  void Init();
  void UpdateItem();
  void CalculateResetTime();
  void Hide() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
