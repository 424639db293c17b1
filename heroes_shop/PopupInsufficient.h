#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class Currencyitem;
class GameRoot;

// Tells the player that a cost cannot be paid and routes to where more can be had: for gems and
// energy it recommends the product that covers the shortfall, buyable on the spot; for hero cards
// it shows the hero. The cost check opens it through the reward screens' two hooks.
class PopupInsufficient : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupInsufficient;

  engine::Ref<engine::ui::Button> GoStore;
  engine::Ref<engine::ui::Button> GoStoreHero;
  engine::Ref<engine::ui::Button> BuyCard;
  engine::Ref<engine::ui::Text> textTitle;
  engine::Ref<engine::ui::Text> heroNameText;
  std::vector<engine::Ref<engine::ui::Image>> InscufficientImage;
  std::vector<engine::Ref<engine::ui::Image>> heroCardImg;
  engine::Ref<engine::ui::Image> heroGradeBgImg;
  engine::Ref<engine::ui::Text> heroCardNeedCnt;
  engine::Ref<engine::ui::Text> heroBuyGemCnt;
  engine::Ref<engine::GameObject> CurrencyRoot;
  engine::Ref<engine::GameObject> CardRoot;
  engine::Ref<Currencyitem> cItem;
  engine::Ref<engine::ui::Text> cashText;
  engine::Ref<engine::ui::Text> materialText;
  int hero_gem_value_b = 0;
  int hero_gem_value_a = 0;
  int hero_gem_value_s = 0;
  int heroNeedCardCnt = 0;
  int heroNeedGemCnt = 0;
  int heroIdx = -1;
  int sufficentCurrency = 0;

  void Set(int Currencyidx, int needValue);
  void SetHero(int HeroIdx);
  void UpdateRecommendGoods(int currencyType, int needGoodsValue);
  void OnClickGoto();
  void OnClickBuyCard();

  void Awake() override;
  void OnDestroy() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);
  // The cost check's two hooks open this popup through the root's screen manager.
  static void InstallHooks(GameRoot& root);

 private:
  engine::rx::CompositeDisposable disposables_;
};
