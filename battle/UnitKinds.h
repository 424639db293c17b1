#pragma once
#include <string>

class UnitBase;

// What both unit kinds take from their design row: the projectile and hit effects, the melee hit
// effect and the ability.
namespace Kestovar::UnitKinds {

void SetEffectPaths(UnitBase& unit, const std::string& effectPrefab, const std::string& effectMotion,
                    const std::string& projectile, const std::string& projectileMotion);
void SetAbility(UnitBase& unit, int abilityIdx);

}  // namespace Kestovar::UnitKinds
