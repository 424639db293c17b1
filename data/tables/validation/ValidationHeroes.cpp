/*
 * Checks heroes and what hangs on them: upgrades, skills and their prices, the slots heroes stand
 * on, hero draws and abilities. The hero walk comes first because it counts heroes by grade and
 * notes who holds each skill, and the skill and draw checks read those counts. Findings go to the
 * context, and a bad row doesn't stop the rest from being checked. The price check adds up a whole
 * table before it compares the totals with Define.
 */
#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>

#include "data/tables/Ability.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BattleStage.h"
#include "data/tables/Define.h"
#include "data/tables/Era.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroFoothold.h"
#include "data/tables/HeroSkill.h"
#include "data/tables/HeroSkillUpgrade.h"
#include "data/tables/HeroUpgrade.h"
#include "data/tables/RandomHero.h"
#include "data/tables/ShopHeroGacha.h"
#include "data/tables/validation/ValidationContext.h"

namespace Kestovar::validation {

void CheckHeroes(ValidationContext& context) {
  const auto& heroes = context.Get<HeroBasic>();
  const auto& skills = context.Get<HeroSkill>();
  // The properties some barracks has; a hero's property must be among them as well as in the range
  // 1 to 3.
  std::set<int> propertiesOfBarracks;
  for (const auto& b : context.Get<BarracksBasic>().DataList())
    propertiesOfBarracks.insert(b->property_type());

  std::map<int, int> heroesOfGrade;
  // How often heroes list each skill. Kept apart from heroOfSkill, which holds a single hero and
  // so can't show that a skill is shared.
  std::map<int, int> ownerOfSkill;
  std::map<int, int> heroOfSkill;
  context.ForRows(heroes, [&](const HeroBasicData& r, const std::string& key) {
    auto error = [&](const std::string& column, const std::string& message) {
      context.Error("HeroBasic", key, column, message);
    };
    if (r.idx() <= 10000) error("idx", "hero indexes are above 10000");
    if (r.grade() < 1 || r.grade() > 3) error("grade", "must be 1 to 3");
    // Counted even when the row has other errors, so one bad value in a hero doesn't also cause a
    // finding that its grade has no hero.
    ++heroesOfGrade[r.grade()];
    if (r.property_type() < 1 || r.property_type() > 3 || !propertiesOfBarracks.count(r.property_type())) {
      error("property_type", "must be a property 1 to 3 that a barracks has");
    }
    if (r.ability_idx() != -1 && !context.Has<Ability>(r.ability_idx())) {
      error("ability_idx", "no Ability row " + std::to_string(r.ability_idx()));
    }
    if (r.atk() <= 0) error("atk", "must be above 0");
    if (r.hp() <= 0) error("hp", "must be above 0");
    if (r.speed() <= 0) error("speed", "must be above 0");
    if (r.atk_range() <= 0) error("atk_range", "must be above 0");
    if (r.scale() <= 0) error("scale", "must be above 0");
    if (r.atk_speed() <= 0) error("atk_speed", "must be above 0 (it divides the attack)");
    if (r.dialog().empty()) error("dialog", "needs at least one line");
    // Grade 3 needs five skills and other grades three, matching the price columns: five for s,
    // three each for a and b.
    const size_t expected = r.grade() == 3 ? 5 : 3;
    if (r.hero_skill_idx().size() != expected) {
      error("hero_skill_idx",
            "a grade-" + std::to_string(r.grade()) + " hero has " + std::to_string(expected) + " skills");
    }
    std::set<int> types;
    for (size_t s = 0; s < r.hero_skill_idx().size(); ++s) {
      const std::string column = "hero_skill_idx[" + std::to_string(s) + "]";
      auto skill = skills.GetData(r.hero_skill_idx()[s]);
      if (!skill) {
        error(column, "no HeroSkill row " + std::to_string(r.hero_skill_idx()[s]));
        // A missing skill is left out of the order, type and owner checks, which all read its row.
        continue;
      }
      // Position and order must agree, counting from 1: the skill at index 0 has order 1, the one
      // at index 4 has order 5.
      if (skill->order() != int(s) + 1) error(column, "the skill's order must be " + std::to_string(s + 1));
      if (!types.insert(skill->skill_type()).second) error(column, "two skills of one skill_type");
      ownerOfSkill[skill->idx()]++;
      // Keeps the first hero when several list the skill, as emplace doesn't overwrite;
      // ownerOfSkill still counts each listing.
      heroOfSkill.emplace(skill->idx(), r.idx());
    }
  });
  // These heroes must exist by exact index, whatever other heroes the table holds.
  for (int id : {10101, 10203, 10403, 10503, 10603, 10703}) {
    if (!heroes.GetData(id)) context.Error("HeroBasic", std::to_string(id), "", "missing");
  }
  for (int grade = 1; grade <= 3; ++grade) {
    if (!heroesOfGrade[grade])
      context.Error("HeroBasic", "", "grade", "no hero of grade " + std::to_string(grade));
  }
  // Both grades count together: five of grade 2 and four of grade 3 are enough.
  if (heroesOfGrade[2] + heroesOfGrade[3] < 9) {
    context.Error("HeroBasic", "", "grade", "the dungeon needs at least nine heroes of grade 2 or 3");
  }

  context.ForRows(context.Get<HeroUpgrade>(), [&](const HeroUpgradeData& r, const std::string& key) {
    // The rates of one row are percentages: 70, 20, 10 pass, while 70, 20, 5 give 95 and an error.
    int sum = 0;
    for (int rate : r.rate()) {
      if (rate < 0) context.Error("HeroUpgrade", key, "rate", "entries must be at least 0");
      sum += rate;
    }
    if (sum != 100)
      context.Error("HeroUpgrade", key, "rate", "entries must sum to 100, not " + std::to_string(sum));
    // Level 1 is exempt, so a need_card of 0 is accepted there and only there.
    if (r.level() >= 2 && r.need_card() < 1)
      context.Error("HeroUpgrade", key, "need_card", "must be at least 1");
    for (int v : r.hpr_value()) {
      if (v < 0) context.Warning("HeroUpgrade", key, "hpr_value", "a negative recovery bonus slows recovery");
    }
  });

  context.ForRows(skills, [&](const HeroSkillData& r, const std::string& key) {
    auto error = [&](const char* column, const std::string& message) {
      context.Error("HeroSkill", key, column, message);
    };
    if (r.order() < 1 || r.order() > 5) error("order", "must be 1 to 5");
    // Tested before the range, because 8 lies within 1 to 9: it gets a warning, while 0 or 10 get
    // an error.
    if (r.skill_type() == 8) {
      context.Warning("HeroSkill", key, "skill_type",
                      "immunity at every attack makes the hero all but invulnerable");
    } else if (r.skill_type() < 1 || r.skill_type() > 9) {
      error("skill_type", "must be 1 to 7 or 9");
    }
    if (r.unlock_need_skill_idx() != -1) {
      auto need = skills.GetData(r.unlock_need_skill_idx());
      // A skill no hero holds is reported below; its prerequisite is then not compared.
      const bool owned = heroOfSkill.count(r.idx()) > 0;
      // The missing row is tested first, so the order is never read from null. As the needed order
      // must be strictly lower, prerequisites that pass can't form a loop: order 3 may need 2, but
      // 2 can't need 3.
      if (!need || need->order() >= r.order() ||
          (owned && heroOfSkill[need->idx()] != heroOfSkill[r.idx()])) {
        error("unlock_need_skill_idx", "must be -1 or an earlier skill of the same hero");
      }
    }
    if (r.unlock_need_gem_value() < -1) error("unlock_need_gem_value", "must be -1 or at least 0");
    // A skill no hero lists reads as 0 here, so both unused and shared skills are warned about.
    if (ownerOfSkill[r.idx()] != 1)
      context.Warning("HeroSkill", key, "idx",
                      "belongs to " + std::to_string(ownerOfSkill[r.idx()]) + " heroes, not one");
  });

  // The rune maxima are the whole price of the grade's skills.
  int sums[3][5] = {};
  context.ForRows(
      context.Get<HeroSkillUpgrade>(), [&](const HeroSkillUpgradeData& r, const std::string& key) {
        // The order matters to the sums below: places 0 to 2 are the b prices, 3 to 5 the a prices
        // and 6 to 10 the s prices.
        const int prices[] = {r.b_need_currency_value_skill_1(), r.b_need_currency_value_skill_2(),
                              r.b_need_currency_value_skill_3(), r.a_need_currency_value_skill_1(),
                              r.a_need_currency_value_skill_2(), r.a_need_currency_value_skill_3(),
                              r.s_need_currency_value_skill_1(), r.s_need_currency_value_skill_2(),
                              r.s_need_currency_value_skill_3(), r.s_need_currency_value_skill_4(),
                              r.s_need_currency_value_skill_5()};
        for (int p : prices) {
          if (p < 0) context.Error("HeroSkillUpgrade", key, "", "prices must be at least 0");
        }
        // Adds this row to the totals by grade and skill: for s = 1 it takes prices[1] for b and
        // prices[4] for a.
        for (int s = 0; s < 3; ++s) sums[0][s] += prices[s], sums[1][s] += prices[3 + s];
        for (int s = 0; s < 5; ++s) sums[2][s] += prices[6 + s];
      });
  const auto& define = context.Get<Define>();
  const char* maxima[] = {"b_grade_skill_rune_max_value", "a_grade_skill_rune_max_value",
                          "s_grade_skill_rune_max_value"};
  for (int g = 0; g < 3; ++g) {
    // Rows b and a use three of their five cells; the others stay 0, so summing all five is right
    // for each grade.
    const int total = std::accumulate(sums[g], sums[g] + 5, 0);
    auto row = define.GetData(maxima[g]);
    // A Define row that is absent is passed over here; only a value that differs from the total is
    // a finding.
    if (row && row->value() != total) {
      context.Warning("Define", maxima[g], "value",
                      "is not the " + std::to_string(total) +
                          " runes the grade's skills take; the reset price misses its maximum");
    }
  }

  if (context.Get<HeroFoothold>().DataList().size() != 5)
    context.Error("HeroFoothold", "", "", "needs rows 1 to 5, one per slot");
  // Moves on with each row, so a gap shifts the rest: rows 1, 2, 4, 5 report both 4 and 5. The
  // size check above finds missing or extra rows at the end.
  int slot = 1;
  context.ForRows(context.Get<HeroFoothold>(), [&](const HeroFootholdData& r, const std::string& key) {
    if (r.idx() != slot++) context.Error("HeroFoothold", key, "idx", "slots must run 1 to 5 in order");
    if (r.open_type() == 2) {
      // The key ends in -1, so only a main stage can open a slot; a hidden stage doesn't count.
      if (!context.Get<BattleStage>().GetData({r.open_value(), -1}))
        context.Error("HeroFoothold", key, "open_value", "no main stage");
    } else if (r.open_type() == 3) {
      if (!context.Has<Era>(r.open_value())) context.Error("HeroFoothold", key, "open_value", "no Era row");
    } else {
      context.Error("HeroFoothold", key, "open_type", "must be 2 (stage) or 3 (era)");
    }
  });

  context.ForRows(context.Get<ShopHeroGacha>(), [&](const ShopHeroGachaData& g, const std::string& key) {
    auto machine = context.Get<RandomHero>().GetData(g.hero_rand_idx());
    if (!machine) {
      context.Error("ShopHeroGacha", key, "hero_rand_idx",
                    "no RandomHero row " + std::to_string(g.hero_rand_idx()));
      return;
    }
    // Starts at 0, so a machine with no grades only matches a confirmation_grade of 0. Grades 1,
    // 3, 2 give 3.
    int highest = 0;
    for (int grade : machine->grade()) highest = std::max(highest, grade);
    if (highest != g.confirmation_grade()) {
      context.Error("ShopHeroGacha", key, "confirmation_grade",
                    "must be the machine's highest grade " + std::to_string(highest));
    }
  });
  context.ForRows(context.Get<RandomHero>(), [&](const RandomHeroData& r, const std::string& key) {
    int sum = 0;
    for (int rate : r.rate()) {
      if (rate < 0) context.Error("RandomHero", key, "rate", "entries must be at least 0");
      sum += rate;
    }
    // Unlike the upgrade rates these need not reach 100: 1 and 3 are valid, and 0 is allowed for
    // single entries as long as another is positive.
    if (sum <= 0) context.Error("RandomHero", key, "rate", "the rates must have a positive sum");
    for (size_t i = 0; i < r.grade().size(); ++i) {
      // Uses the counts of the hero walk: a grade without heroes would leave the draw with nothing
      // to give.
      if (!heroesOfGrade[r.grade()[i]]) {
        context.Error("RandomHero", key, "grade[" + std::to_string(i) + "]",
                      "no hero of grade " + std::to_string(r.grade()[i]));
      }
    }
  });

  // Not one range: 101 and 102 are valid, but 12 to 100 are not, so a set is searched instead of
  // comparing bounds.
  const std::set<int> abilityTypes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 101, 102};
  context.ForRows(context.Get<Ability>(), [&](const AbilityData& r, const std::string& key) {
    auto error = [&](const char* column, const std::string& message) {
      context.Error("Ability", key, column, message);
    };
    if (!abilityTypes.count(r.ability_type())) error("ability_type", "not an ability type");
    if (r.attack_type() < 0 || r.attack_type() > 3) error("attack_type", "must be 0 to 3");
    if (!(r.range() > 0)) error("range", "must be above 0");
    // The value -999 is the one accepted exception; 0 and other negative numbers are errors.
    if (r.target_value() <= 0 && r.target_value() != -999) error("target_value", "must be above 0 or -999");
    if (r.target_type().empty()) error("target_type", "needs at least one target");
    for (int t : r.target_type()) {
      if (t < 1 || t > 6) error("target_type", "entries must be 1 to 6");
    }
    if (r.immune() != 0 && r.immune() != 1) error("immune", "must be 0 or 1");
  });
}

}  // namespace Kestovar::validation
