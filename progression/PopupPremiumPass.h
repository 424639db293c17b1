#pragma once
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The quest-pass popup. Its levels, free and premium columns and claims come with the pass screens;
// here is the popup the pass widget opens.
class PopupPremiumPass : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupPremiumPass;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
