#pragma once
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The information popup of a subjugation island. Only the screen for now: the subjugation screens
// fill it in (the island's monsters, army and rewards); a tutorial step can already wait on it.
class PopupSubjugationInfo : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupSubjugationInfo;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
