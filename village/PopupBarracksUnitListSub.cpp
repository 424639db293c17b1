#include "village/PopupBarracksUnitListSub.h"

#include "village/VillagePopupTemplate.h"

void PopupBarracksUnitListSub::Init() {
  inited = true;
}

void PopupBarracksUnitListSub::RegisterAssets(engine::AssetCatalog& catalog) {
  Kestovar::VillagePopupTemplate::Register<PopupBarracksUnitListSub>(catalog, "PopupBarracksUnitListSub");
}
