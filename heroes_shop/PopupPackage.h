#pragma once
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The offer of one shop package. Its contents and purchase come with the shop; here is the popup the
// package buttons open with the package they offer.
class PopupPackage : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupPackage;

  // The package the popup was last set to; 0 until then.
  int packageIdx = 0;
  int setCount = 0;

  virtual void Set(int idx) {
    packageIdx = idx;
    ++setCount;
  }

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
