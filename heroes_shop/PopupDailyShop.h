#pragma once
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The daily shop. Its products and countdown come with the shop; here is the popup the side column opens.
class PopupDailyShop : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupDailyShop;

  int initCount = 0;

  virtual void Init() { ++initCount; }

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
