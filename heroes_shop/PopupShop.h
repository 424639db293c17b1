#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
namespace ui {
class Button;
class RectTransform;
class ScrollView;
class VerticalLayoutGroup;
}  // namespace ui
}  // namespace engine
class HUDGoods;
class ShopComponentPiggyBank;
class ShopContentsCurrency;
class ShopContentsHeroPack;
class ShopContentsPackageScroll;
class ShopContentsVip;
class ShopHeroGachaComponent;

// The shop: one vertical list of sections (the hero gachas, the ads-free offer, the piggy bank, the
// currency products and three package carousels) with a row of tabs that jump to the sections and
// follow the list. Each section performs its own purchases.
class PopupShop : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupShop;
  // The package types of the ShopPackage table.
  enum class PackageType : int { AdsFree = 1, Common = 2, Hero = 3, Currency = 4 };
  // One tab: its highlighted and its normal look.
  struct ShopTabControll {
    engine::Ref<engine::GameObject> onObj;
    engine::Ref<engine::GameObject> offObj;
    engine::Ref<engine::ui::Button> button;
    void SetActive(bool active) const;
  };

  engine::Ref<HUDGoods> cashInfo;
  engine::Ref<HUDGoods> energyInfo;
  engine::Ref<engine::ui::VerticalLayoutGroup> verticalGroup;
  std::vector<engine::Ref<ShopHeroGachaComponent>> gachaList;
  engine::Ref<ShopContentsVip> adsFree;
  engine::Ref<ShopContentsCurrency> currency;
  engine::Ref<ShopContentsPackageScroll> commonPackScroll;
  engine::Ref<ShopContentsPackageScroll> heroPackScroll;
  engine::Ref<ShopContentsPackageScroll> currencyPackScroll;
  engine::Ref<ShopComponentPiggyBank> piggyBank;
  engine::Ref<engine::ui::ScrollView> scrollRect;
  std::vector<ShopTabControll> scrollTabObjArr;
  std::vector<engine::Ref<engine::ui::RectTransform>> scrollPointRtArr;
  std::vector<float> scrollPointArr;
  int curTabIdx = 0;
  engine::tween::Tween scrollTween;
  // The gacha panels' section, for the quest arrows at its panels.
  engine::Ref<ShopContentsHeroPack> heroPack;

  void Awake() override;
  void Show() override;
  void OnShowBefore() override;
  void UpdateShopItem();
  void ChangeTab(int tab);
  void OnClickScrollTab(int idx);
  // Where a hero-draw quest points: the transform of every draw button.
  std::vector<engine::Transform*> GetBtnPos() const;

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  float Measure(int idx);
  void OnScroll();
  engine::ui::RectTransform* Content() const;
};
