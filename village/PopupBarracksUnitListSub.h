#pragma once
#include "data/tables/ConfigEnums.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The production panel of the subjugation army. Its cards come with the barracks panels.
class PopupBarracksUnitListSub : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupBarracksUnitListSub;

  bool inited = false;

  void Init();
  static void RegisterAssets(engine::AssetCatalog& catalog);
};
