#pragma once
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The shop screen. Its tabs, products and draw buttons come with the shop; here is the screen the side
// column opens, counting how often it was asked to show.
class PopupShop : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupShop;

  int showCount = 0;

  void Show() override {
    ++showCount;
    UIBase::Show();
  }

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
