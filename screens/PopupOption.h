#pragma once
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The settings popup. Its sound, graphics, language and account controls come with the options screens;
// here is the popup the top bar's settings button opens.
class PopupOption : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupOption;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
