#pragma once
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The subjugation run's popup. The subjugation page opens it, without an initialiser, when a run
// starts and again on every show while a run with an army goes on. The run's own screens fill it.
class PopupStageSubjugation : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupStageSubjugation;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
