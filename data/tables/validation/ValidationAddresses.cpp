/*
 * Checks that the model and effect addresses named by units, heroes and monsters are registered in
 * the asset catalog. Three table walks pass their columns to two shared lambdas, and an address
 * the catalog lacks becomes an error in the returned list.
 */
#include <string>

#include "data/tables/BarracksUnit.h"
#include "data/tables/BattleMonster.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/ProjectileSplit.h"
#include "data/tables/validation/ContentValidator.h"
#include "data/tables/validation/RegistryIndex.h"
#include "data/tables/validation/ValidationContext.h"
#include "engine/assets/AssetCatalog.h"

namespace Kestovar {

std::vector<ContentFinding> ContentValidator::CheckModelAddresses(const Tables& tables,
                                                                  const engine::AssetCatalog& catalog) {
  std::vector<ContentFinding> findings;
  // Stays empty: the context needs an index to refer to, but the checks here use only tables and
  // the catalog, so no registry file is read.
  const RegistryIndex registries;
  ValidationContext context(tables, registries, findings);
  auto check = [&](const char* table, const std::string& key, const char* column,
                   const std::string& address) {
    // An empty address passes; only one that is named must be in the catalog.
    if (!address.empty() && !catalog.Has(address))
      context.Error(table, key, column, "nothing is registered at " + address);
  };
  // The melee hit effect, and the projectile body and its hit held together in one column.
  auto effects = [&](const char* table, const std::string& key, const std::string& prefab,
                     const std::string& projectile) {
    check(table, key, "effect_prefab", prefab);
    if (projectile.empty()) return;
    const ProjectileSplit split = ProjectileSplit::Of(projectile);
    // Both parts report under the one column they came from, so the address in the message is what
    // tells them apart.
    check(table, key, "effect_projectile", split.projectile);
    check(table, key, "effect_projectile", split.hit);
  };
  context.ForRows(context.Get<BarracksUnit>(), [&](const BarracksUnitData& r, const std::string& k) {
    check("BarracksUnit", k, "unit_prefab", r.unit_prefab());
    effects("BarracksUnit", k, r.effect_prefab(), r.effect_projectile());
  });
  context.ForRows(context.Get<HeroBasic>(), [&](const HeroBasicData& r, const std::string& k) {
    check("HeroBasic", k, "prefab", r.prefab());
    effects("HeroBasic", k, r.effect_prefab(), r.effect_projectile());
  });
  context.ForRows(context.Get<BattleMonster>(), [&](const BattleMonsterData& r, const std::string& k) {
    check("BattleMonster", k, "prefab", r.prefab());
    effects("BattleMonster", k, r.effect_prefab(), r.effect_projectile());
  });
  return findings;
}

}  // namespace Kestovar
