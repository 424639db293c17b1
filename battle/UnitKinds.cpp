/*
 * Fills in a unit's effect names and ability from its design row's values; an empty projectile
 * name, an empty part of one or an ability index of -1 leaves what the unit already holds.
 */
#include "battle/UnitKinds.h"

#include "battle/UnitBase.h"
#include "data/player/PlayerContext.h"
#include "data/tables/Ability.h"
#include "data/tables/ProjectileSplit.h"

namespace Kestovar::UnitKinds {

void SetEffectPaths(UnitBase& unit, const std::string& effectPrefab, const std::string& effectMotion,
                    const std::string& projectile, const std::string& projectileMotion) {
  if (!projectile.empty()) {
    const ProjectileSplit split = ProjectileSplit::Of(projectile);
    if (!split.projectile.empty()) unit.effectProjectilePath = split.projectile;
    if (!split.hit.empty()) unit.effectProjectileHitPath = split.hit;
  }
  if (!projectileMotion.empty()) {
    const ProjectileSplit split = ProjectileSplit::Of(projectileMotion);
    if (!split.projectile.empty()) unit.effectProjectileMotionName = split.projectile;
    if (!split.hit.empty()) unit.effectProjectileHitMotionName = split.hit;
  }
  // Unlike the projectile values above, these two are overwritten even by empty strings.
  unit.effectPath = effectPrefab;
  unit.effectMotionName = effectMotion;
}

void SetAbility(UnitBase& unit, int abilityIdx) {
  if (abilityIdx == -1) return;
  auto abilities = PlayerContext::Table<Ability>();
  unit.abilityTableData = abilities ? abilities->GetData(abilityIdx) : nullptr;
  if (!unit.abilityTableData) return;
  // The column's numbers are one above the enum's, so a 3 in the row is stored as 2. Entries are
  // appended, so a second call adds to the targets of the first.
  for (int t : unit.abilityTableData->target_type())
    unit.abilityTargetTypes.push_back(static_cast<UnitBase::UnitPropertyType>(t - 1));
  unit.abilityType = static_cast<UnitBase::AbilityType>(unit.abilityTableData->ability_type());
}

}  // namespace Kestovar::UnitKinds
