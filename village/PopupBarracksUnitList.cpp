#include "village/PopupBarracksUnitList.h"

#include "village/VillagePopupTemplate.h"

void PopupBarracksUnitList::InitGlobal() {
  global = true;
}

void PopupBarracksUnitList::RegisterAssets(engine::AssetCatalog& catalog) {
  Kestovar::VillagePopupTemplate::Register<PopupBarracksUnitList>(catalog, "PopupBarracksUnitList");
}
