#pragma once
#include <string_view>

namespace Kestovar {

// The asset address of a screen or world widget, and where the manager parents it: under the HUD
// root (Hud), under the world-space canvas (World), else under the main UI root.
// A class declares it as `static constexpr UIPathAttribute uiPath{...};` (usually a row of UIPathTable).
struct UIPathAttribute {
  std::string_view Path;
  bool Hud = false;
  bool World = false;
};

}  // namespace Kestovar
