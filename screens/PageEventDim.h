#pragma once
#include "engine/routine/Routine.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// A dim on the world canvas that draws among the village's own sprites: it sorts itself into the
// "InGame" layer once the screen manager has placed it.
class PageEventDim : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PageEventDim;
  static constexpr const char* SortingLayer = "InGame";

  void OnEnable() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  engine::Routine SortIntoWorld();
};
