#pragma once
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The quest column at the side of the village. Its buttons and their slide come with the main
// screens; the village opens it and sets it up.
class HUDQuest : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::HUDQuest;

  bool inited = false;

  void Init() { inited = true; }
  static void RegisterAssets(engine::AssetCatalog& catalog);
};
