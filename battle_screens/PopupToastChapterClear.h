#pragma once
#include <string>

#include "ui/UIPathTable.h"
#include "ui/popups/PopupToastmessage.h"

namespace engine {
class AssetCatalog;
}

// The chapter-clear toast: the cleared chapter's line shows, stays a moment and hides by itself,
// running its hide hook as it goes. The chapter's picture comes with the chapter screens.
class PopupToastChapterClear : public Kestovar::PopupToastmessage {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupToastChapterClear;

  int chapterIdx = 0;

  void Init(const std::string& chapterName, int chapter);

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
