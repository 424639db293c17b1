#pragma once
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The era information popup: what the next era brings. Its pages come with the era popups; here is the
// popup the era panel opens.
class PopupEraUpgradeInfo : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupEraUpgradeInfo;

  // How many times it was filled; the era popups fill it with the era's steps.
  int initCount = 0;

  virtual void Init() { ++initCount; }

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
