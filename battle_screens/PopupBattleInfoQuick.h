#pragma once
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The short battle-information popup. Only the screen for now: the quick-info screen fills it in (the
// stage's monsters and the start); a tutorial step can already wait on it.
class PopupBattleInfoQuick : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupBattleInfoQuick;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
