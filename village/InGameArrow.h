#pragma once
#include "ui/UIPathTable.h"
#include "village/InGameFloatingUI.h"

namespace engine {
class AssetCatalog;
}

// A plain arrow on the world canvas; the village mode draws its container above the others.
class InGameArrow : public InGameFloatingUI {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::InGameArrow;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
