#pragma once
#include "data/tables/ConfigEnums.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The production panel of the barracks. Its unit cards and army panel come with the barracks panels; here it
// opens for every barracks at once.
class PopupBarracksUnitList : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupBarracksUnitList;

  bool global = false;

  void InitGlobal();
  static void RegisterAssets(engine::AssetCatalog& catalog);
};
