/*
 * Picks a tier for attack, hit points and recovery, then turns the three tiers into bonus values
 * read from the HeroBasic and HeroUpgrade rows. SetRandomStat and SetTutorialStat differ only in
 * how they choose tiers; both end in SetUpStat, which writes the result. HeroIndex has to be set
 * before either runs, because it selects the hero row. A locked reel passes its stored tier
 * through again, so its bonus is still recomputed for the level in use.
 */
#include "data/player/HeroUpgradeStat.h"

#include <cstdint>

#include <algorithm>

#include "data/player/PlayerContext.h"
#include "data/tables/ConfigEnums.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroUpgrade.h"
#include "engine/system/Random.h"

using Kestovar::PlayerContext;

using Kestovar::ConfigEnums;

HeroUpgradeStat::HeroUpgradeStat(float atk, float hp, int recovery, int atkTier, int hpTier, int hprTier,
                                 bool lockAtk, bool lockHp, bool lockHpr)
    : BaseStat(atk, hp, recovery),
      AtkTier(atkTier),
      HpTier(hpTier),
      HprTier(hprTier),
      lockAtk(lockAtk),
      lockHp(lockHp),
      lockHpr(lockHpr) {}

void HeroUpgradeStat::SetRandomStat(const BaseStat& origin, int lv) {
  const int rollLevel = lv == -1 ? level : lv;
  auto table = PlayerContext::Table<Kestovar::HeroUpgrade>();
  auto row = table ? table->GetData(rollLevel) : nullptr;
  // Stands in when the row is missing. Every draw from it gives tier 2, but SetUpStat then misses
  // the same row and keeps the old roll.
  static const std::vector<int> none;
  const auto& rate = row ? row->rate() : none;
  // Locked reels keep these stored tiers. One locked while still at -1 makes SetUpStat refuse the
  // whole roll.
  int atier = AtkTier, htier = HpTier, hrtier = HprTier;
  if (!lockAtk) atier = GetRandomTier(rate);
  if (!lockHp) htier = GetRandomTier(rate);
  if (!lockHpr) hrtier = GetRandomTier(rate);
  SetUpStat(origin, rollLevel, atier, htier, hrtier);
}

void HeroUpgradeStat::SetTutorialStat(const BaseStat& origin, bool first) {
  int atier = 0, htier = 0, hrtier = 0;
  // The upper end of Range is exclusive, so each draw is 0 or 1 and gives tier 1 or 2. Hit points
  // stay at tier 0, as do all three reels when first is false.
  if (first) {
    atier = engine::Random::Range(0, 2) == 1 ? 2 : 1;
    hrtier = engine::Random::Range(0, 2) == 1 ? 2 : 1;
  }
  // Applied last so that a lock overrides the tutorial's tier.
  if (lockAtk) atier = AtkTier;
  if (lockHp) htier = HpTier;
  if (lockHpr) hrtier = HprTier;
  SetUpStat(origin, level, atier, htier, hrtier);
}

namespace {
bool InList(const std::vector<int>& list, int tier) { return tier >= 0 && tier < static_cast<int>(list.size()); }
}  // namespace

bool HeroUpgradeStat::SetUpStat(const BaseStat& origin, int lv, int atier, int htier, int hrtier) {
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto upgrades = PlayerContext::Table<Kestovar::HeroUpgrade>();
  auto td = heroes ? heroes->GetData(HeroIndex) : nullptr;
  auto utd = upgrades ? upgrades->GetData(lv) : nullptr;
  if (!td || !utd) return false;
  const auto& atkList = GetUpValueList(*td, *utd, true);
  const auto& hpList = GetUpValueList(*td, *utd, false);
  const auto grade = static_cast<ConfigEnums::HeroGrade>(td->grade());
  // Combat power depends on grade alone, and one list serves both the attack and the hit-point
  // tier. Recovery adds none.
  const auto& spList = grade == ConfigEnums::HeroGrade::Rare     ? utd->a_sp_upgrade_value()
                       : grade == ConfigEnums::HeroGrade::Unique ? utd->s_sp_upgrade_value()
                                                            : utd->b_sp_upgrade_value();
  // Every index is checked before the first write, so a bad tier cannot leave a half-applied roll.
  if (!InList(atkList, atier) || !InList(hpList, htier) || !InList(spList, atier) || !InList(spList, htier) ||
      !InList(utd->hpr_value(), hrtier)) {
    return false;
  }
  // Cleared first because the two additions below accumulate: with a list of 5, 10, 20, tiers 2
  // and 0 give 20 + 5 = 25.
  SpAdd = 0;
  AtkTier = atier;
  atk = static_cast<float>(atkList[atier]);
  SpAdd += spList[atier];
  HpTier = htier;
  hp = static_cast<float>(hpList[htier]);
  SpAdd += spList[htier];
  HprTier = hrtier;
  // A negative table value counts as 0. With an origin of 3, a table value of 5 is then cut to 3.
  hpr = std::max(utd->hpr_value()[hrtier], 0);
  // The bonus never makes the recovery time negative.
  if (hpr > origin.hpr) hpr = origin.hpr;
  return true;
}

// Unique heroes are told apart by idx, with the sword lists for an idx not named; other grades go
// by property type, where anything but 1 or 2 takes the defense lists.
const std::vector<int>& HeroUpgradeStat::GetUpValueList(const Kestovar::HeroBasicData& td,
                                                        const Kestovar::HeroUpgradeData& utd, bool atk) {
  const auto grade = static_cast<ConfigEnums::HeroGrade>(td.grade());
  const int kind = td.property_type();
  if (grade == ConfigEnums::HeroGrade::Rare) {
    if (kind == 1) return atk ? utd.a_melee_atk_upgrade_value() : utd.a_melee_hp_upgrade_value();
    if (kind == 2) return atk ? utd.a_ranged_atk_upgrade_value() : utd.a_ranged_hp_upgrade_value();
    return atk ? utd.a_defense_atk_upgrade_value() : utd.a_defense_hp_upgrade_value();
  }
  if (grade == ConfigEnums::HeroGrade::Unique) {
    switch (td.idx()) {
      case 10203: return atk ? utd.s_archer_atk_upgrade_value() : utd.s_archer_hp_upgrade_value();
      case 10303: return atk ? utd.s_fighter_atk_upgrade_value() : utd.s_fighter_hp_upgrade_value();
      case 10403: return atk ? utd.s_spear_atk_upgrade_value() : utd.s_spear_hp_upgrade_value();
      case 10503: return atk ? utd.s_assassin_atk_upgrade_value() : utd.s_assassin_hp_upgrade_value();
      case 10603: return atk ? utd.s_animal_atk_upgrade_value() : utd.s_animal_hp_upgrade_value();
      case 10703: return atk ? utd.s_ax_atk_upgrade_value() : utd.s_ax_hp_upgrade_value();
      case 10803: return atk ? utd.s_shield_atk_upgrade_value() : utd.s_shield_hp_upgrade_value();
      case 10903: return atk ? utd.s_music_atk_upgrade_value() : utd.s_music_hp_upgrade_value();
      default: return atk ? utd.s_sword_atk_upgrade_value() : utd.s_sword_hp_upgrade_value();
    }
  }
  if (kind == 1) return atk ? utd.b_melee_atk_upgrade_value() : utd.b_melee_hp_upgrade_value();
  if (kind == 2) return atk ? utd.b_ranged_atk_upgrade_value() : utd.b_ranged_hp_upgrade_value();
  return atk ? utd.b_defense_atk_upgrade_value() : utd.b_defense_hp_upgrade_value();
}

int HeroUpgradeStat::GetRandomTier(const std::vector<int>& rate) {
  return SelectTier(rate, engine::Random::Range(1, 101));
}

int HeroUpgradeStat::SelectTier(const std::vector<int>& rate, int r) {
  // Wide enough that no rate of a table, however damaged, wraps the remainder.
  int64_t left = r;
  // With rates 60, 30, 10, draws 1 to 9 give tier 2, 10 to 39 tier 1 and 40 to 99 tier 0. A draw
  // of 100 leaves the loop and gives tier 2, restoring its full 10 percent.
  for (int i = static_cast<int>(rate.size()) - 1; i >= 0; --i) {
    if (left < rate[static_cast<size_t>(i)]) return i;
    left -= rate[static_cast<size_t>(i)];
  }
  // What the walk leaves falls to tier 2, which every upgrade row has.
  return 2;
}

void HeroUpgradeStat::UnlockAll() {
  lockAtk = false;
  lockHp = false;
  lockHpr = false;
}

HeroUpgradeStat HeroUpgradeStat::Clone() const {
  HeroUpgradeStat copy = *this;
  return copy;
}
