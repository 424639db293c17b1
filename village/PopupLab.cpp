#include "village/PopupLab.h"

#include "village/VillagePopupTemplate.h"

void PopupLab::Init(Kestovar::ConfigEnums::UnitPropertyType type) {
  page = type;
}

void PopupLab::RegisterAssets(engine::AssetCatalog& catalog) {
  Kestovar::VillagePopupTemplate::Register<PopupLab>(catalog, "PopupLab");
}
