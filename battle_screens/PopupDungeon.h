#pragma once

#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The daily-dungeon lobby. Its hero choice, counters and enter button come with the dungeon screens; here is
// the popup the stage map's dungeon button opens.
class PopupDungeon : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupDungeon;

  // Fills the lobby; there is nothing to fill yet.
  void Init() {}

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
