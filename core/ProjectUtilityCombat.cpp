/*
 * Turns table rows and the player's state into combat-power figures, attack values and money
 * amounts. Table integers are scaled to thousandths, run through a formula picked by barracks line
 * or monster grade, multiplied by one shared correction and rounded to an int. Army and stage
 * totals add up those already rounded results, so the rounding order is part of the outcome.
 * Absent tables, rows or state give a neutral result such as 0, -1, null or no value.
 */
#include "core/ProjectUtilityShared.h"

using Kestovar::Config;
using Kestovar::PlayerContext;
using Kestovar::PlayerRules;
using Kestovar::RewardScreens;

// ---------------------------------------------------------------- combat power and economy

float ProjectUtility::GetSpCorrectionValue() {
  // The define holds hundredths: 150 becomes a factor of 1.5.
  return static_cast<float>(PlayerContext::Define("sp_correction_value")) / 100.0f;
}

// Upgrades compound, because each level raises the value reached so far: attack 10 with two rows
// of 100 goes to 11 and then 12.1. Without stage data the level is 0 and the base stats come back;
// only a missing upgrade table gives no result.
std::optional<BaseStat> ProjectUtility::GetUnitStat(const Kestovar::BarracksUnitData& td) {
  auto upgrades = PlayerContext::Table<Kestovar::BarracksUpgrade>();
  if (!upgrades) return std::nullopt;
  auto* stage = PlayerContext::Stage();
  const int level = stage && stage->UpgradeData ? stage->UpgradeData->GetLevel(td.barracks_idx()) : 0;
  BaseStat stat(Scaled(td.unit_atk()), Scaled(td.unit_hp()), 0);
  stat.level = 1;
  for (int key = 1; key <= level; ++key) {
    auto row = upgrades->GetData(key);
    // A gap in the upgrade table skips that level's increase and keeps the later ones.
    if (!row) continue;
    stat.atk = stat.atk + stat.atk * Scaled(row->atk_incre());
    stat.hp = stat.hp + stat.hp * Scaled(row->hp_incre());
  }
  return stat;
}

int ProjectUtility::GetUnitBaseSp(const Kestovar::BarracksUnitData* td) {
  if (!td) return 0;
  const float A = Scaled(td->unit_atk()), H = Scaled(td->unit_hp()), S = Scaled(td->atk_speed());
  const float R = Scaled(td->unit_atk_range()), V = Scaled(td->unit_speed());
  const float C = GetSpCorrectionValue();
  if (td->barracks_idx() == 1) {
    // Regrouping these float additions can change the last bits and, near a half, the rounded
    // result.
    float T = engine::SafeDivF(A, S) + H;
    T = T + R;
    T = T + V;
    return N(T * C);
  }
  // The laboratory and the unit cards show this one with only a thousandth of the hit points.
  const int base = td->barracks_idx() == 2 ? 0 : 100;
  return N(WeightedTerm(base, A, H, S, R, V, 1000.0f) * C);
}

// Rounds the power of one unit before multiplying by count: 10.4 for three units gives 30, not 31.
// GetTotalSP can therefore group equal units without changing its sum.
int ProjectUtility::GetUnitSp(int uid, int count) {
  auto table = PlayerContext::Table<Kestovar::BarracksUnit>();
  auto td = table ? table->GetData(uid) : nullptr;
  if (!td) return 0;
  auto stat = GetUnitStat(*td);
  if (!stat) return 0;
  const float A = stat->atk, H = stat->hp, S = Scaled(td->atk_speed());
  const float R = Scaled(td->unit_atk_range()), V = Scaled(td->unit_speed());
  const float C = GetSpCorrectionValue();
  if (td->barracks_idx() == 1) {
    float T = H + engine::SafeDivF(A, S);
    T = T + R;
    T = T + V;
    T = T * C;
    // The define is a percentage taken off: 20 gives 1 + 20 * -0.01 = 0.8.
    const float factor = 1.0f + static_cast<float>(PlayerContext::Define("melee_unit_sp_value")) * -0.01f;
    return N(factor * T) * count;
  }
  // The base selects the weight rows in the Sp table: 0 reads rows 1 to 6, 100 reads rows 101 to
  // 106.
  const int base = td->barracks_idx() == 2 ? 0 : 100;
  return N(WeightedTerm(base, A, H, S, R, V) * C) * count;
}

// Reads the hero's stored power instead of computing it. With useCurHp it is scaled by remaining
// health: power 200 at 25 of 100 hit points gives 50.
int ProjectUtility::GetHeroSp(int hid, bool useCurHp) {
  auto* stage = PlayerContext::Stage();
  auto hero = stage ? stage->GetHero(hid) : nullptr;
  if (!hero) return 0;
  if (!useCurHp) return hero->HeroSp;
  // A hero without hit points in its stats counts nothing rather than an undefined share.
  const float share = engine::SafeDivF(hero->CurHp, hero->stats.hp);
  return N(share * static_cast<float>(hero->HeroSp));
}

int ProjectUtility::GetMonsterSp(int mid, int count) {
  auto table = PlayerContext::Table<Kestovar::BattleMonster>();
  auto row = table ? table->GetData(mid) : nullptr;
  if (!row) return 0;
  const float A = Scaled(row->atk()), H = Scaled(row->hp()), S = Scaled(row->atk_speed());
  const float R = Scaled(row->atk_range()), V = Scaled(row->speed());
  const float C = GetSpCorrectionValue();
  // -1 means no extra power. The extra is added after correction and rounding, but still once per
  // monster.
  const int P = row->sp() != -1 ? row->sp() : 0;
  float T = 0;
  if (row->grade() == 1 && row->property_type() == 1) {
    T = engine::SafeDivF(A, S) + H;
    T = T + R;
    T = T + V;
    T = T * C;
  } else if (row->grade() == 1) {
    // Weights come from Sp rows 1001 to 1006 for property type 2 and 1101 to 1106 for the
    // remaining types.
    T = WeightedTerm(row->property_type() == 2 ? 1000 : 1100, A, H, S, R, V) * C;
  } else {
    auto abilities = PlayerContext::Table<Kestovar::Ability>();
    auto ability = abilities ? abilities->GetData(row->ability_idx()) : nullptr;
    // The ability multiplies attack only, and its value is not in thousandths: 3 triples the
    // attack. A missing ability or the marker -999 leaves the attack unchanged.
    const float F =
        ability && ability->target_value() != -999 ? static_cast<float>(ability->target_value()) : 1.0f;
    T = engine::SafeDivF(F * A, S) + H;
    T = T + R;
    T = T + V;
    T = T * C;
  }
  return (N(T) + P) * count;
}

int ProjectUtility::GetTotalSP() {
  auto* stage = PlayerContext::Stage();
  if (!stage) return 0;
  // One evaluation per unit id, however big the army.
  engine::Dictionary<int, int> counts;
  for (const auto& unit : stage->UnitList) {
    // Heroes are left out here because the slot loop below adds them, weighted by current health.
    if (!unit || unit->IsHero()) continue;
    ++counts[unit->idx];
  }
  int sum = 0;
  for (const auto& [uid, count] : counts) sum += GetUnitSp(uid, count);
  for (int hero : stage->HeroSlot) {
    // -1 marks an empty slot.
    if (hero != -1) sum += GetHeroSp(hero, true);
  }
  return sum;
}

// Same sum as GetTotalSP for the subjugation line-up, whose unit list holds plain ids. Hero power
// and health still come from the main stage state through GetHeroSp.
int ProjectUtility::GetTotalSPSubjugation() {
  auto* mode = PlayerContext::Mode();
  auto subjugation = mode ? mode->Subjugation() : nullptr;
  if (!subjugation) return 0;
  engine::Dictionary<int, int> counts;
  for (int uid : subjugation->UnitList) ++counts[uid];
  int sum = 0;
  for (const auto& [uid, count] : counts) sum += GetUnitSp(uid, count);
  for (int hero : subjugation->HeroSlot) {
    if (hero != -1) sum += GetHeroSp(hero, true);
  }
  return sum;
}

int ProjectUtility::GetMonsterStageSp(int number, int sub) {
  auto table = PlayerContext::Table<Kestovar::BattleStage>();
  auto row = table ? table->GetData({number, sub}) : nullptr;
  // -1 tells an unknown stage apart from one whose monsters add up to 0.
  if (!row) return -1;
  return StageMonsterSum(row->monster_idx(), row->appear_value(), "BattleStage");
}

int ProjectUtility::GetMonsterStageSpSubjugation(int chapter, int stageIdx) {
  auto stages = PlayerContext::Table<Kestovar::SubjugationStage>();
  auto chapters = PlayerContext::Table<Kestovar::SubjugationChapter>();
  auto row = stages ? stages->GetData(stageIdx) : nullptr;
  auto chapterRow = chapters ? chapters->GetData(chapter) : nullptr;
  if (!row || !chapterRow) return -1;
  const int sum = StageMonsterSum(row->monster_idx(), row->appear_value(), "SubjugationStage");
  // The chapter factor is in thousandths and applies to the whole sum: 1500 turns 200 into 300.
  return N(Scaled(chapterRow->increase_value()) * static_cast<float>(sum));
}

int ProjectUtility::GetUnitAttackValue(float atk, int id) {
  auto table = PlayerContext::Table<Kestovar::BarracksUnit>();
  auto row = table ? table->GetData(id) : nullptr;
  if (!row) return 0;
  // Only the speed is scaled here; atk must already be in real units. Attack 30 with a table speed
  // of 1500 gives 30 / 1.5 = 20.
  return N(engine::SafeDivF(atk, Scaled(row->atk_speed())));
}

int ProjectUtility::GetHeroAttackValue(float atk, int id) {
  (void)id;
  return N(atk);
}

float ProjectUtility::GetSkillStatValue(int hid, int skill_type) {
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto skills = PlayerContext::Table<Kestovar::HeroSkill>();
  auto row = heroes ? heroes->GetData(hid) : nullptr;
  auto* stage = PlayerContext::Stage();
  auto hero = stage ? stage->GetHero(hid) : nullptr;
  if (!row || !hero || !skills) return 0;
  for (int skillIdx : row->hero_skill_idx()) {
    auto skill = skills->GetData(skillIdx);
    if (!skill || skill->skill_type() != skill_type) continue;
    // The first skill of the requested type decides. Its order counts from 1 while skill levels
    // are read from position 0; an upgrade value of 50 at level 4 gives 0.2.
    return Scaled(skill->upgrade_value()) * static_cast<float>(hero->GetSkillLevel(skill->order() - 1));
  }
  return 0;
}

engine::BigInteger ProjectUtility::GetUnitPrice(const Kestovar::BarracksUnitData* td, int bid) {
  if (!td) return engine::BigInteger(0);
  auto* stage = PlayerContext::Stage();
  const int level = stage && stage->UpgradeData ? stage->UpgradeData->GetLevel(bid) : 0;
  // The division comes before the multiplication by level, so its lost fraction is multiplied too:
  // 104 / 10 at level 3 gives 30, not 31.
  const int32_t each =
      engine::SafeDiv(td->product_cost(), PlayerContext::Define("barracks_production_cost_divide"));
  return engine::BigInteger(each) * engine::BigInteger(level);
}

engine::BigInteger ProjectUtility::GetStageMoneyReward() {
  auto barracks = PlayerContext::Table<Kestovar::BarracksBasic>();
  auto* stage = PlayerContext::Stage();
  if (!barracks || !stage) return engine::BigInteger(0);
  engine::BigInteger sum(0);
  for (const auto& row : barracks->DataList()) {
    // A line with nothing researched yet has no unit to price and adds nothing.
    auto unit = GetUnitDataByIndex(row->idx());
    sum += GetUnitPrice(unit.get(), row->idx());
  }
  return sum * engine::BigInteger(stage->MAX_UNIT);
}

engine::BigInteger ProjectUtility::GetMaxReward() {
  auto table = PlayerContext::Table<Kestovar::BarracksUpgrade>();
  auto* stage = PlayerContext::Stage();
  if (!table || table->DataList().empty() || !stage || !stage->UpgradeData) return engine::BigInteger(0);
  int K = std::max(
      {stage->UpgradeData->GetLevel(1), stage->UpgradeData->GetLevel(2), stage->UpgradeData->GetLevel(3)});
  // Serves as the cap below, so the table must end with its highest level.
  const int last = table->DataList().back()->level();
  engine::BigInteger sum(0);
  // Adds the costs of the eight levels after the highest of the three lines. At the cap the last
  // row repeats: from level 5 with a last level of 10 it adds 6, 7, 8, 9, 10, 10, 10, 10.
  for (int pass = 0; pass < 8; ++pass) {
    K = std::min(K + 1, last);
    if (auto row = table->GetData(K)) sum += row->cost();
  }
  return sum;
}

int ProjectUtility::PercentCalculation(int partvalue, float totalvalue) {
  const float share = engine::SafeDivF(static_cast<float>(partvalue), totalvalue);
  // Truncates instead of rounding, so 2 of 3 shows 66.
  return engine::TruncToInt(static_cast<double>(share * 100.0f));
}

std::shared_ptr<Kestovar::BarracksUnitData> ProjectUtility::GetUnitDataByIndex(int barracksIndex) {
  auto* stage = PlayerContext::Stage();
  auto table = PlayerContext::Table<Kestovar::BarracksUnit>();
  if (!stage || !stage->UpgradeData || !table) return nullptr;
  auto ids = stage->UpgradeData->GetResearchCompList(barracksIndex);
  if (ids.empty()) return nullptr;
  // The last two digits are the unit's rank in its line, the hundreds its column.
  std::stable_sort(ids.begin(), ids.end(), [](int a, int b) {
    // Rank outweighs column, and the higher column breaks a tie: of 103, 201 and 203 the choice is
    // 203.
    if (a % 100 != b % 100) return a % 100 > b % 100;
    return a / 100 > b / 100;
  });
  return table->GetData(ids.front());
}

int ProjectUtility::GetBarracksIndexByHero(int heroIdx) {
  return PlayerRules::GetBarracksIndexByHero(heroIdx);
}

int ProjectUtility::GetHeroProperty(int heroIdx) {
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto hero = heroes ? heroes->GetData(heroIdx) : nullptr;
  return hero ? hero->property_type() : 0;
}

engine::Color ProjectUtility::GetBarracksColor(int type) {
  Kestovar::Config* config = Kestovar::Config::Instance();
  if (!config) return engine::Color{1, 1, 1, 1};
  if (type == 2) return config->GetImageColor("BarracksType_Far");
  if (type == 3) return config->GetImageColor("BarracksType_Defense");
  return config->GetImageColor("BarracksType_Near");
}
