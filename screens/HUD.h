#pragma once
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The top currency bar. Its counters, their held-back amounts and the landing points of flying
// rewards come with the main screens; the village opens it under the HUD root.
class HUD : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::HUD;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
