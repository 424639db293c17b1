/*
 * Prepares a unit of the player's side from its table row and hero skills, and lets heroes drink
 * potions. Init fills the combat fields, calls the base set-up and then lists the potions with
 * what each would heal. ValidatePotion walks those two lists by a shared index and takes one
 * potion from the player's stock.
 */
#include "battle/PlayerUnit.h"

#include "battle/UnitKinds.h"
#include "core/ProjectUtility.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UnitData.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/Potion.h"
#include "engine/platform/Preferences.h"
#include "engine/system/Mathf.h"

namespace {

// The hero skill kinds a hero's battle stats read.
enum HeroState {
  // These numbers are passed to GetSkillStatValue as the skill kind, so they cannot be renumbered
  // here alone.
  Hp = 1,
  Atk = 2,
  AtkSpeed = 3,
  Range = 4,
  TargetCnt = 5,
  AtkRange = 6,
  DamageDec = 7,
  Immune = 8,
  InstantDeath = 9
};

}  // namespace

void PlayerUnit::Init(int unitIdx, UnitType type, InGameBattle* battle, AttackType attackType) {
  using Kestovar::PlayerContext;
  // An index equal to HERO_IDX_ADD still counts as a barracks unit.
  if (unitIdx > UnitData::HERO_IDX_ADD) {
    bigHp = true;
    skipCollision = true;
    auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
    if (auto row = heroes ? heroes->GetData(unitIdx) : nullptr) {
      auto stat = [unitIdx](int kind) { return ProjectUtility::GetSkillStatValue(unitIdx, kind); };
      UPType = UnitPropertyType::Hero;
      damageDebuffAdd = stat(DamageDec);
      // Attack and range are raised from the values they already hold, so the base stats must be
      // in place before Init. Attack speed is set from the row instead.
      atk += static_cast<float>(engine::RoundHalfEvenToInt(stat(Atk)));
      atk_speed = static_cast<float>(row->atk_speed() + engine::RoundHalfEvenToInt(stat(AtkSpeed)));
      range += stat(Range);
      target_cnt_add = static_cast<float>(engine::RoundHalfEvenToInt(stat(TargetCnt)));
      atk_range_add = stat(AtkRange);
      immune_add = static_cast<float>(engine::RoundHalfEvenToInt(stat(Immune)));
      instant_death_add = static_cast<float>(engine::RoundHalfEvenToInt(stat(InstantDeath)));
      Kestovar::UnitKinds::SetEffectPaths(*this, row->effect_prefab(), row->effect_motion(),
                                          row->effect_projectile(), row->effect_projectile_motion());
      Kestovar::UnitKinds::SetAbility(*this, row->ability_idx());
    }
  } else {
    auto units = PlayerContext::Table<Kestovar::BarracksUnit>();
    if (auto row = units ? units->GetData(unitIdx) : nullptr) {
      // The barracks number is cast directly to the unit's kind, so the table and UnitPropertyType
      // must keep the same numbering.
      UPType = static_cast<UnitPropertyType>(row->barracks_idx());
      atk_speed = static_cast<float>(row->atk_speed());
      Kestovar::UnitKinds::SetEffectPaths(*this, row->effect_prefab(), row->effect_motion(),
                                          row->effect_projectile(), row->effect_projectile_motion());
    }
  }
  UnitBase::Init(unitIdx, type, battle, attackType);
  // Comes last because it reads UnitIndex and the maximum hit points, which this method does not
  // set itself.
  PreparePotions();
}

void PlayerUnit::PreparePotions() {
  // Both lists are emptied first, so a unit without hero data ends up with none and ValidatePotion
  // finds nothing to drink.
  potionHpValue.clear();
  potionData.clear();
  StageData* stage = Kestovar::PlayerContext::Stage();
  std::shared_ptr<HeroData> hero = stage ? stage->GetHero(UnitIndex) : nullptr;
  if (!hero) return;
  auto potions = Kestovar::PlayerContext::Table<Kestovar::Potion>();
  if (!potions) return;
  IUserDataMode* mode = Kestovar::PlayerContext::Mode();
  for (const auto& row : potions->DataList()) {
    std::shared_ptr<ItemData> held;
    if (mode)
      for (const auto& item : mode->ItemData())
        if (item && item->ItemID == row->idx()) {
          held = item;
          break;
        }
    // Pushed even when null, so that the two lists keep one entry for each table row and the same
    // index means the same potion.
    potionData.push_back(held);
    // A hero without a recovery time heals whole at once: one potion is the whole maximum.
    const float max = maxHp();
    // The recovery field works as the seconds to heal from nothing to full: with a maximum of
    // 1000, hpr 50 and a potion's recovery_time of 10, the potion heals 1000 / 50 * 10 = 200.
    const float amount = hero->stats.hpr > 0 ? max / static_cast<float>(hero->stats.hpr) *
                                                   static_cast<float>(row->recovery_time())
                                             : max;
    potionHpValue.push_back(engine::RoundHalfEvenToInt(amount));
  }
}

void PlayerUnit::ValidatePotion() {
  if (UPType != UnitPropertyType::Hero) return;
  if (engine::Preferences::GetInt("saveKeyBattleAutoPotion", 0) != 1) return;
  const float missing = maxHp() - hp();
  for (size_t i = 0; i < potionData.size() && i < potionHpValue.size(); ++i) {
    ItemData* item = potionData[i].get();
    if (!item || item->CountProperty.Value() < 1) continue;
    // A potion is drunk only if it heals less than what is missing, so nothing is wasted. With
    // 1000 at most and a potion of 200, a hero at 800 waits and one at 799 drinks. Potions are
    // tried in table order, and the first that fits is taken.
    if (!(static_cast<float>(potionHpValue[i]) < missing)) continue;
    item->CountProperty.Value(item->CountProperty.Value() - 1);
    // The amount is added to the shown hit points; the base value is what the buffs multiply.
    const float mult = GetBuffStat(AddStatType::hp);
    // With 500 shown, a potion of 200 and a buff factor of 1.25, the base value stored is 700 /
    // 1.25 = 560. A factor of 0 is replaced by 1 to avoid dividing by zero.
    hp((hp() + static_cast<float>(potionHpValue[i])) / (mult != 0 ? mult : 1));
    return;
  }
}
