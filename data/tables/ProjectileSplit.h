#pragma once
#include <string>
#include <string_view>

namespace Kestovar {

// The projectile and hit-effect names held together in one effect_projectile column (and its
// _motion twin): "Fx_{0}" names both, "Fx_Arrow" and "Fx_Hit"; otherwise a name containing "Hit"
// is the hit effect and one containing "Arrow" the projectile.
struct ProjectileSplit {
  std::string projectile;  // empty: none
  std::string hit;         // empty: none

  static ProjectileSplit Of(std::string_view text);
};

}  // namespace Kestovar
