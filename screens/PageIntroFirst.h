#pragma once
#include <functional>

#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The first-play intro. Its story pages come with the main screens; here is the page that start-up
// opens and whose close leads into the tutorial.
class PageIntroFirst : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PageIntroFirst;

  // Runs when the page hides, before its own hide.
  std::function<void()> onCloseEvent;

  void OnHideBefore() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
