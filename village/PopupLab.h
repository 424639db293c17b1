#pragma once
#include "data/tables/ConfigEnums.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The laboratory's research popup. Its rows of research nodes come with the laboratory; here it opens on a
// unit line's page.
class PopupLab : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupLab;

  Kestovar::ConfigEnums::UnitPropertyType page = Kestovar::ConfigEnums::UnitPropertyType::None;

  void Init(Kestovar::ConfigEnums::UnitPropertyType type);
  static void RegisterAssets(engine::AssetCatalog& catalog);
};
