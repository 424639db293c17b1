#pragma once
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The HUD's quest column. Its quest widget, era display and slide come with the HUD; here is the
// part the village opens and the intro asks to hide its era display.
class HUDQuest : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::HUDQuest;

  // Binds the column to the player's quests; nothing to bind yet.
  virtual void Init() {}
  // The era display has no effect on the column (it shows nothing of its own).
  virtual void SetEraShow(bool value) { (void)value; }

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
