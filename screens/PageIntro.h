#pragma once
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The second intro, opened by the village before tutorial "1". Its cuts come with the main screens;
// here is the page whose end hands over to its opener's close action (the base's hide runs it).
class PageIntro : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PageIntro;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
