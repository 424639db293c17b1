#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
}  // namespace engine
class ShopContentsCurrency;
class ShopContentsHeroPack;

// The shop screen. Its tabs, packages and daily goods come with the rest of the shop; for now it holds
// two sections, the hero gachas and the currency products, behind two tab buttons, and refreshes both
// each time it opens. It counts how often it was asked to show.
class PopupShop : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupShop;

  int showCount = 0;
  engine::Ref<ShopContentsHeroPack> heroPack;
  engine::Ref<ShopContentsCurrency> currency;
  // The draw buttons of the hero gachas, in the order they stand (each panel's one and five).
  std::vector<engine::Ref<engine::Transform>> gachaBtns;

  void Show() override {
    ++showCount;
    UIBase::Show();
  }
  void OnEnable() override;
  // Refreshes every section.
  void UpdateShopItem();
  // Where a hero-draw quest points: the transform of every draw button.
  std::vector<engine::Transform*> GetBtnPos() const;
  // Shows one section: 0 the hero gachas, 1 the currency products.
  void ShowSection(int section);

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
