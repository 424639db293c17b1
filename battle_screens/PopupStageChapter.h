#pragma once

#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The chapter selector. Its chapter cards and their claims come with the chapter screens; here is the popup
// the stage map's chapter button opens.
class PopupStageChapter : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupStageChapter;

  // Numbers the chapter cards; curChapter is not read.
  void Init(int curChapter) { (void)curChapter; }

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
