#pragma once
#include "ui/UIPathTable.h"
#include "village/InGameFloatingUI.h"

namespace engine {
class AssetCatalog;
class Transform;
}  // namespace engine

// The world widget that offers the next barracks floor. Its price, button and purchase come with
// the barracks widgets; the stage places it on the root of the next floor to open.
class InGameBarracksAddUI : public InGameFloatingUI {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::InGameBarracksAddUI;

  // How often the offer was redrawn for the next floor.
  int updates = 0;

  // Redraws the offer for the next floor.
  void UpdateTarget() { ++updates; }

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
