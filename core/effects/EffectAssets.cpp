/*
 * Connects the effect classes to the asset catalog. Each class supplies a static effectPath and a
 * static BuildTemplate, and one helper turns these into a catalog entry. EffectSystem later
 * instantiates by the path in that same effectPath, so the address registered here and the address
 * requested there cannot drift apart. Registration has to come before the first request for an
 * effect, because a shared effect whose load fails stays empty until EffectSystem::Clear.
 */
#include "core/effects/EffectAssets.h"

#include <string>

#include "core/effects/BarracksLvUpEffect.h"
#include "core/effects/BarracksUpgradeEffect.h"
#include "core/effects/BeggarConsumeEffect.h"
#include "core/effects/BerserkEffect.h"
#include "core/effects/BurnEffect.h"
#include "core/effects/ClickEffect.h"
#include "core/effects/ClickEffect02.h"
#include "core/effects/ClickFacilityEffect.h"
#include "core/effects/DamageCriticalEffect.h"
#include "core/effects/DamageEffect.h"
#include "core/effects/DamageHeroEffect.h"
#include "core/effects/DamagePoisonEffect.h"
#include "core/effects/DamageRecoverEffect.h"
#include "core/effects/DefenseUpEffect.h"
#include "core/effects/DiceEffect.h"
#include "core/effects/DungeonSpawnEffect.h"
#include "core/effects/DustEffect.h"
#include "core/effects/EnergyShieldEffect.h"
#include "core/effects/FacilityEarnGoldEffect.h"
#include "core/effects/FacilityInfluencerEffect.h"
#include "core/effects/FacilityOpenEffect.h"
#include "core/effects/FacilitySlotEffect.h"
#include "core/effects/FarmFeverCoinEffect.h"
#include "core/effects/FeverEffect.h"
#include "core/effects/GetGoldEffect.h"
#include "core/effects/HealEffect.h"
#include "core/effects/HiddenOneEffect.h"
#include "core/effects/HiddenThreeEffect.h"
#include "core/effects/HiddenTwoEffect.h"
#include "core/effects/HpBuffEffect.h"
#include "core/effects/IconTextEffect.h"
#include "core/effects/MonDeathEffect.h"
#include "core/effects/PoisoningEffect.h"
#include "core/effects/PowerBuffEffect.h"
#include "core/effects/PowerUpEffect.h"
#include "core/effects/RespawnEffect.h"
#include "core/effects/RespawnRareEffect.h"
#include "core/effects/RespawnUniqueEffect.h"
#include "core/effects/SlotClearEffect.h"
#include "core/effects/StageOpenEffect.h"
#include "core/effects/StarTrailEffect.h"
#include "core/effects/StunEffect.h"
#include "core/effects/UnitDeathEffect.h"
#include "core/effects/UnitDialogEffect.h"
#include "core/effects/UnitDialogEnemyEffect.h"
#include "core/effects/UnitGoodsEffect.h"
#include "engine/assets/AssetCatalog.h"

using Kestovar::EffectAssets;

namespace {

// Works for a class with a static effectPath and a static BuildTemplate taking the root object; a
// class lacking either does not compile here. The builder is handed over as a function pointer and
// is not called in this function. rootName is passed separately because the address need not
// resemble the class name.
template <class T>
void Register(engine::AssetCatalog& catalog, const char* rootName) {
  // Looked up through T, so a subclass without its own effectPath would yield its base's and
  // register a second template at the same address.
  const EffectPathAttribute& path = T::effectPath;
  // Effects under the UI root or the world canvas are UI objects.
  catalog.RegisterTemplate(std::string(path.Path()), rootName, &T::BuildTemplate,
                           path.InUI() || path.InWorldUI());
}

}  // namespace

// A new effect class needs a line here as well as its effectPath, or its address has no template
// from this list. The order does not matter, since each call reads only its own class.
void EffectAssets::RegisterAssets(engine::AssetCatalog& catalog) {
  Register<BarracksLvUpEffect>(catalog, "BarracksLvUpEffect");
  Register<BarracksUpgradeEffect>(catalog, "BarracksUpgradeEffect");
  Register<BeggarConsumeEffect>(catalog, "BeggarConsumeEffect");
  Register<BerserkEffect>(catalog, "BerserkEffect");
  Register<BurnEffect>(catalog, "BurnEffect");
  Register<ClickEffect>(catalog, "ClickEffect");
  Register<ClickEffect02>(catalog, "ClickEffect02");
  Register<ClickFacilityEffect>(catalog, "ClickFacilityEffect");
  Register<DamageCriticalEffect>(catalog, "DamageCriticalEffect");
  Register<DamageEffect>(catalog, "DamageEffect");
  // Its effectPath has the world canvas flag set, so this one is registered as a UI object at
  // "Effect/DamageHero".
  Register<DamageHeroEffect>(catalog, "DamageHeroEffect");
  Register<DamagePoisonEffect>(catalog, "DamagePoisonEffect");
  Register<DamageRecoverEffect>(catalog, "DamageRecoverEffect");
  Register<DefenseUpEffect>(catalog, "DefenseUpEffect");
  // Both canvas flags are false here, so this is registered as a plain object, matching
  // EffectSystem::ParentFor, which puts it under the root object.
  Register<DiceEffect>(catalog, "DiceEffect");
  // The address is "Effect_Summons", without the "Effect/" prefix; only the effectPath counts, not
  // the class name.
  Register<DungeonSpawnEffect>(catalog, "DungeonSpawnEffect");
  // Flagged for the UI root rather than the world canvas; either flag makes it a UI object.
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
  Register<UnitGoodsEffect>(catalog, "UnitGoodsEffect");
}
