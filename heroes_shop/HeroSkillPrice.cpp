/*
 * Looks up and adds up what hero skills cost. Refund walks the hero's skill slots, SpentUpTo sums
 * the price rows for one of them, and Column picks the price within a row. A missing table gives a
 * sum of 0.
 */
#include "heroes_shop/HeroSkillPrice.h"

#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroSkill.h"
#include "data/tables/HeroSkillUpgrade.h"

using Kestovar::PlayerContext;

// Grade 3 reads the s columns, 2 the a columns and any other value the b columns; an order outside
// the listed cases takes its grade's last column.
long long HeroSkillPrice::Column(const Kestovar::HeroSkillUpgradeData& row, int grade, int order) {
  if (grade == 3) {
    switch (order) {
      case 1:
        return row.s_need_currency_value_skill_1();
      case 2:
        return row.s_need_currency_value_skill_2();
      case 3:
        return row.s_need_currency_value_skill_3();
      case 4:
        return row.s_need_currency_value_skill_4();
      default:
        return row.s_need_currency_value_skill_5();
    }
  }
  if (grade == 2) {
    switch (order) {
      case 1:
        return row.a_need_currency_value_skill_1();
      case 2:
        return row.a_need_currency_value_skill_2();
      default:
        return row.a_need_currency_value_skill_3();
    }
  }
  switch (order) {
    case 1:
      return row.b_need_currency_value_skill_1();
    case 2:
      return row.b_need_currency_value_skill_2();
    default:
      return row.b_need_currency_value_skill_3();
  }
}

engine::BigInteger HeroSkillPrice::SpentUpTo(int grade, int order, int level) {
  engine::BigInteger sum(0);
  auto prices = PlayerContext::Table<Kestovar::HeroSkillUpgrade>();
  if (!prices || level <= 0) return sum;
  for (const auto& row : prices->DataList()) {
    // Each row prices one step, so level 3 adds rows 1, 2 and 3, in whatever order the table lists
    // them.
    if (row && row->level() >= 1 && row->level() <= level)
      sum += engine::BigInteger(Column(*row, grade, order));
  }
  return sum;
}

engine::BigInteger HeroSkillPrice::Refund(const Kestovar::HeroBasicData& hero, const HeroData& record) {
  engine::BigInteger sum(0);
  auto skills = PlayerContext::Table<Kestovar::HeroSkill>();
  if (!skills) return sum;
  const auto& skillIdx = hero.hero_skill_idx();
  // The shorter list sets the bound, so neither is read past its end.
  const int slots = std::min(static_cast<int>(skillIdx.size()), record.SkillLevelList.Count());
  for (int slot = 0; slot < slots; ++slot) {
    const int level = record.SkillLevelList[slot];
    if (level <= 0 || !skills->GetData(skillIdx[slot])) continue;
    // Slots count from 0 and orders from 1: slot 0 is priced as order 1.
    sum += SpentUpTo(hero.grade(), slot + 1, level);
  }
  return sum;
}
