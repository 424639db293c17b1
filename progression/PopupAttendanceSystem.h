#pragma once
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The attendance popup. Its days, claim button and countdown come with the attendance screens; here
// is the popup the launch chain opens, whose close lets the chain go on.
class PopupAttendanceSystem : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupAttendanceSystem;

  // Fills the popup with the attendance days; there are none to show yet.
  virtual void Init() {}

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
