#pragma once
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The ads-free offer. It sets itself up as it shows; its offer and purchase come with the shop.
class PopupPackageAdFree : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupPackageAdFree;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
