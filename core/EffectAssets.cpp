/*
 * Registers a template for each listed effect type with the asset catalog. RegisterAssets names
 * the types one by one, and the Register helper takes the path, the build function and the UI flag
 * from each type's static members. The templates are not built here: the catalog receives a
 * pointer to BuildTemplate.
 */
#include "core/EffectAssets.h"

#include <string>

#include "core/BarracksLvUpEffect.h"
#include "core/BarracksUpgradeEffect.h"
#include "core/BeggarConsumeEffect.h"
#include "core/BerserkEffect.h"
#include "core/BurnEffect.h"
#include "core/ClickEffect.h"
#include "core/ClickEffect02.h"
#include "core/ClickFacilityEffect.h"
#include "core/DamageCriticalEffect.h"
#include "core/DamageEffect.h"
#include "core/DamageHeroEffect.h"
#include "core/DamagePoisonEffect.h"
#include "core/DamageRecoverEffect.h"
#include "core/DefenseUpEffect.h"
#include "core/DiceEffect.h"
#include "core/DungeonSpawnEffect.h"
#include "core/DustEffect.h"
#include "core/EnergyShieldEffect.h"
#include "core/FacilityEarnGoldEffect.h"
#include "core/FacilityInfluencerEffect.h"
#include "core/FacilityOpenEffect.h"
#include "core/FacilitySlotEffect.h"
#include "core/FarmFeverCoinEffect.h"
#include "core/FeverEffect.h"
#include "core/GetGoldEffect.h"
#include "core/HealEffect.h"
#include "core/HiddenOneEffect.h"
#include "core/HiddenThreeEffect.h"
#include "core/HiddenTwoEffect.h"
#include "core/HpBuffEffect.h"
#include "core/IconTextEffect.h"
#include "core/MonDeathEffect.h"
#include "core/PoisoningEffect.h"
#include "core/PowerBuffEffect.h"
#include "core/PowerUpEffect.h"
#include "core/RespawnEffect.h"
#include "core/RespawnRareEffect.h"
#include "core/RespawnUniqueEffect.h"
#include "core/SlotClearEffect.h"
#include "core/StageOpenEffect.h"
#include "core/StarTrailEffect.h"
#include "core/StunEffect.h"
#include "core/UnitDeathEffect.h"
#include "core/UnitDialogEffect.h"
#include "core/UnitDialogEnemyEffect.h"
#include "core/UnitGoodsEffect.h"
#include "engine/assets/AssetCatalog.h"

namespace {

// T must offer a static effectPath and a static BuildTemplate that takes the root object; a type
// lacking either fails to compile at its line below. For ClickEffect02 the catalog gets
// ClickEffect02::BuildTemplate, which adds the component and its particles to the root it is
// given.
template <class T>
void Register(engine::AssetCatalog& catalog, const char* rootName) {
  // A type derived from another effect needs an effectPath of its own. Otherwise this name finds
  // the inherited one, and both types are registered under the same path.
  const EffectPathAttribute& path = T::effectPath;
  // Effects under the UI root or the world canvas are UI objects.
  catalog.RegisterTemplate(std::string(path.Path()), rootName, &T::BuildTemplate,
                           path.InUI() || path.InWorldUI());
}

}  // namespace

// A new effect needs its header included above and a line here, or this function leaves it out of
// the catalog. The lines do not use each other's results.
void EffectAssets::RegisterAssets(engine::AssetCatalog& catalog) {
  // The string names the template's root object and is typed by hand. It matches the class name on
  // every line, but the compiler does not check that, so renaming a class means changing both.
  Register<BarracksLvUpEffect>(catalog, "BarracksLvUpEffect");
  Register<BarracksUpgradeEffect>(catalog, "BarracksUpgradeEffect");
  Register<BeggarConsumeEffect>(catalog, "BeggarConsumeEffect");
  Register<BerserkEffect>(catalog, "BerserkEffect");
  Register<BurnEffect>(catalog, "BurnEffect");
  Register<ClickEffect>(catalog, "ClickEffect");
  Register<ClickEffect02>(catalog, "ClickEffect02");
  Register<ClickFacilityEffect>(catalog, "ClickFacilityEffect");
  // The critical, poison and recover variants share DamageEffect's Fill step but each adds its own
  // component type, so each needs a registration of its own.
  Register<DamageCriticalEffect>(catalog, "DamageCriticalEffect");
  Register<DamageEffect>(catalog, "DamageEffect");
  Register<DamageHeroEffect>(catalog, "DamageHeroEffect");
  Register<DamagePoisonEffect>(catalog, "DamagePoisonEffect");
  Register<DamageRecoverEffect>(catalog, "DamageRecoverEffect");
  Register<DefenseUpEffect>(catalog, "DefenseUpEffect");
  Register<DiceEffect>(catalog, "DiceEffect");
  Register<DungeonSpawnEffect>(catalog, "DungeonSpawnEffect");
  Register<DustEffect>(catalog, "DustEffect");
  Register<EnergyShieldEffect>(catalog, "EnergyShieldEffect");
  Register<FacilityEarnGoldEffect>(catalog, "FacilityEarnGoldEffect");
  Register<FacilityInfluencerEffect>(catalog, "FacilityInfluencerEffect");
  Register<FacilityOpenEffect>(catalog, "FacilityOpenEffect");
  Register<FacilitySlotEffect>(catalog, "FacilitySlotEffect");
  Register<FarmFeverCoinEffect>(catalog, "FarmFeverCoinEffect");
  Register<FeverEffect>(catalog, "FeverEffect");
  Register<GetGoldEffect>(catalog, "GetGoldEffect");
  Register<HealEffect>(catalog, "HealEffect");
  Register<HiddenOneEffect>(catalog, "HiddenOneEffect");
  Register<HiddenThreeEffect>(catalog, "HiddenThreeEffect");
  Register<HiddenTwoEffect>(catalog, "HiddenTwoEffect");
  Register<HpBuffEffect>(catalog, "HpBuffEffect");
  Register<IconTextEffect>(catalog, "IconTextEffect");
  Register<MonDeathEffect>(catalog, "MonDeathEffect");
  Register<PoisoningEffect>(catalog, "PoisoningEffect");
  Register<PowerBuffEffect>(catalog, "PowerBuffEffect");
  Register<PowerUpEffect>(catalog, "PowerUpEffect");
  Register<RespawnEffect>(catalog, "RespawnEffect");
  Register<RespawnRareEffect>(catalog, "RespawnRareEffect");
  Register<RespawnUniqueEffect>(catalog, "RespawnUniqueEffect");
  Register<SlotClearEffect>(catalog, "SlotClearEffect");
  Register<StageOpenEffect>(catalog, "StageOpenEffect");
  Register<StarTrailEffect>(catalog, "StarTrailEffect");
  Register<StunEffect>(catalog, "StunEffect");
  Register<UnitDeathEffect>(catalog, "UnitDeathEffect");
  Register<UnitDialogEffect>(catalog, "UnitDialogEffect");
  Register<UnitDialogEnemyEffect>(catalog, "UnitDialogEnemyEffect");
  // The asset path does not appear in these calls: changing a type's effectPath moves its template
  // without an edit here.
  Register<UnitGoodsEffect>(catalog, "UnitGoodsEffect");
}
