#pragma once
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The hero-gacha shortcut popup, opened without an initialiser from the village page. Its offers come
// with the shop's packages.
class PopupPackageHero : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupPackageHero;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
