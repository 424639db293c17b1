/*
 * Checks the tables behind fights: monsters, stages and their chapters, subjugation with its
 * blessings, and the daily dungeon. Each block walks a table through the context and adds findings
 * there, without stopping at the first bad row. Some rules span tables, so a walk also collects
 * sets or flags that a later block compares. Those blocks depend on their order, and the rules on
 * rising numbers depend on the row order of the table.
 */
#include <algorithm>
#include <set>
#include <string>

#include "data/tables/Ability.h"
#include "data/tables/BattleChapter.h"
#include "data/tables/BattleMonster.h"
#include "data/tables/BattleStage.h"
#include "data/tables/DailyDungeonMonster.h"
#include "data/tables/DailyDungeonReward.h"
#include "data/tables/DailyDungeonWave.h"
#include "data/tables/Era.h"
#include "data/tables/Item.h"
#include "data/tables/Localize.h"
#include "data/tables/SubjugationBuff.h"
#include "data/tables/SubjugationBuffIcon.h"
#include "data/tables/SubjugationChapter.h"
#include "data/tables/SubjugationStage.h"
#include "data/tables/validation/ValidationContext.h"

namespace Kestovar::validation {

namespace {

// The monsters of a stage: each a BattleMonster row, each at least once.
void CheckMonsters(ValidationContext& context, std::string_view table, const std::string& key,
                   const std::vector<int32_t>& monsters, const std::vector<int32_t>& counts) {
  for (size_t i = 0; i < monsters.size(); ++i) {
    // Both lists are read by the same index, so a finding for monster_idx[2] and one for
    // appear_value[2] concern the same entry.
    if (!context.Has<BattleMonster>(monsters[i])) {
      context.Error(table, key, "monster_idx[" + std::to_string(i) + "]",
                    "no BattleMonster row " + std::to_string(monsters[i]));
    }
    // The bound keeps a shorter count list from being read past its end; entries without a count
    // are not judged here.
    if (i < counts.size() && counts[i] < 1) {
      context.Error(table, key, "appear_value[" + std::to_string(i) + "]", "must be at least 1");
    }
  }
}

// Gives 0 for a monster without a row. No rule asks for grade 0, so a missing monster can't stand
// in for a boss or for an ordinary monster.
int GradeOf(ValidationContext& context, int32_t monster) {
  auto row = context.Get<BattleMonster>().GetData(monster);
  return row ? row->grade() : 0;
}

}  // namespace

void CheckBattle(ValidationContext& context) {
  context.ForRows(context.Get<BattleMonster>(), [&](const BattleMonsterData& r, const std::string& key) {
    auto error = [&](const char* column, const std::string& message) {
      context.Error("BattleMonster", key, column, message);
    };
    if (r.grade() < 1 || r.grade() > 3) error("grade", "must be 1 to 3");
    if (r.property_type() < 1 || r.property_type() > 3) error("property_type", "must be 1 to 3");
    // An ability_idx of -1 means no ability and passes here; the next rule narrows that to grade
    // 1, since grades 2 and 3 need one.
    if (r.ability_idx() != -1 && !context.Has<Ability>(r.ability_idx()))
      error("ability_idx", "no Ability row " + std::to_string(r.ability_idx()));
    if (r.grade() >= 2 && r.ability_idx() == -1)
      error("ability_idx", "a boss needs an ability (its power counts the ability's targets)");
    if (r.atk() <= 0) error("atk", "must be above 0");
    if (r.hp() <= 0) error("hp", "must be above 0");
    if (r.atk_speed() <= 0) error("atk_speed", "must be above 0 (it divides the attack)");
    if (r.enforce_grade() < 0 || r.enforce_grade() > 3) error("enforce_grade", "must be 0 to 3");
  });

  // Stages.
  const auto& stages = context.Get<BattleStage>();
  // Chapter groups used by main stages. The BattleChapter walk below removes those that have a
  // row, so what is left over is missing.
  std::set<int> chapterGroups;
  int lastGroup = 0;
  context.ForRows(stages, [&](const BattleStageData& r, const std::string& key) {
    CheckMonsters(context, "BattleStage", key, r.monster_idx(), r.appear_value());
    if (r.boss() != -1 && r.boss() != 1 && r.boss() != 2)
      context.Error("BattleStage", key, "boss", "must be -1, 1 or 2");
    if (r.boss() == 1 || r.boss() == 2) {
      // The two numberings run opposite ways: a stage with boss 1 wants a grade-3 monster, and one
      // with boss 2 wants grade 2. One match among the entries is enough.
      const int wanted = r.boss() == 1 ? 3 : 2;
      bool found = false;
      for (int m : r.monster_idx()) found |= GradeOf(context, m) == wanted;
      if (!found) {
        context.Warning("BattleStage", key, "monster_idx",
                        "a boss stage of kind " + std::to_string(r.boss()) + " holds no grade-" +
                            std::to_string(wanted) + " monster");
      }
    }
    // Stages from 10000 up have had their monsters and boss kind checked by now, but skip the
    // reward, chapter and hidden-stage rules. Stages 10001 and 10002 get rules of their own after
    // this walk.
    if (r.stage_num() >= 10000) return;
    int money = 0;
    // The three reward lists are read side by side, so the shortest one sets how many whole
    // rewards there are.
    const size_t n =
        std::min({r.clear_reward_type().size(), r.clear_reward_idx().size(), r.clear_reward_value().size()});
    // Each comparison adds 1 or 0. Types 1, 3 with indexes 1, 7 give 1, which passes; a second (1,
    // 1) entry would give 2 and an error.
    for (size_t i = 0; i < n; ++i) money += r.clear_reward_type()[i] == 1 && r.clear_reward_idx()[i] == 1;
    if (money != 1)
      context.Error("BattleStage", key, "clear_reward_type",
                    "needs exactly one gold reward (1, 1, x), has " + std::to_string(money));
    // A stage_sub of -1 marks a main stage. Only these feed chapterGroups and lastGroup, so hidden
    // stages don't disturb the chapter order.
    if (r.stage_sub() == -1) {
      chapterGroups.insert(r.chapter_group());
      if (r.chapter_group() < lastGroup)
        context.Error("BattleStage", key, "chapter_group", "must not decrease with the stage number");
      // Taken over even after a drop, so the next stage is compared with its direct predecessor:
      // groups 1, 3, 2, 2 give one error, not two.
      lastGroup = r.chapter_group();
      if (r.stage_num() == 1 && r.chapter_group() != 1)
        context.Error("BattleStage", key, "chapter_group", "stage 1 is in chapter 1");
      return;
    }
    if (r.stage_sub() < 1 || r.stage_num() < 2) {
      context.Error("BattleStage", key, "stage_sub",
                    "a hidden stage hangs on a main stage from 2 on, with sub-stage 1 or more");
      return;
    }
    // Looks up the main stage by its pair key: hidden stage (5,2) needs (5,-1) here, and (5,1) by
    // the next rule.
    if (!stages.GetData({r.stage_num(), -1}))
      context.Error("BattleStage", key, "stage_num", "no main stage it hangs on");
    // Sub-stage 1 has no hidden stage before it. From 2 on, checking just the direct predecessor
    // in each row is enough to find a gap in the chain.
    if (r.stage_sub() > 1 && !stages.GetData({r.stage_num(), r.stage_sub() - 1})) {
      context.Error("BattleStage", key, "stage_sub", "the hidden stage before it is missing");
    }
  });
  if (!stages.GetData({1, -1})) context.Error("BattleStage", "(1,-1)", "", "the first stage is missing");
  for (int n : {10001, 10002}) {
    auto row = stages.GetData({n, -1});
    const std::string key = "(" + std::to_string(n) + ",-1)";
    if (!row) {
      context.Error("BattleStage", key, "", "the tutorial stage is missing");
      continue;
    }
    int bosses = 0, entries = 0;
    for (int m : row->monster_idx()) {
      const int grade = GradeOf(context, m);
      // A monster without a row has grade 0 and is reported here too, besides the finding for the
      // missing row.
      if (n == 10001 && grade != 1)
        context.Error("BattleStage", key, "monster_idx",
                      "the first tutorial stage has ordinary monsters only");
      if (grade >= 2) ++bosses;
      ++entries;
    }
    // The limit counts list entries and not the numbers in appear_value: five entries pass and six
    // fail, however many monsters each one brings.
    if (n == 10002 && (bosses == 0 || entries > 5)) {
      context.Error("BattleStage", key, "monster_idx",
                    "needs middle-boss and boss entries, at most 5 entries in all");
    }
  }
  context.ForRows(context.Get<BattleChapter>(), [&](const BattleChapterData& r, const std::string& key) {
    chapterGroups.erase(r.idx());
    // When the config was not read there are no sprites to compare with, and without this guard
    // each chapter would be reported for a picture that may well exist.
    if (context.registries.configRead && !context.registries.HasSprite("MapAtlas", r.prefab_chapeter_map())) {
      context.Error("BattleChapter", key, "prefab_chapeter_map",
                    "no sprite " + r.prefab_chapeter_map() + " in MapAtlas");
    }
  });
  // Must come after both walks: the stages fill the set and the chapters empty it. Each group is
  // named once, however many stages use it.
  for (int group : chapterGroups) {
    context.Error("BattleChapter", std::to_string(group), "",
                  "missing; main stages are in this chapter group");
  }

  // Subjugation.
  context.ForRows(
      context.Get<SubjugationChapter>(), [&](const SubjugationChapterData& r, const std::string& key) {
        if (r.increase_value() <= 0)
          context.Error("SubjugationChapter", key, "increase_value", "must be above 0");
        // Both conditions count: an Era row 9 may exist and is still refused here.
        if (!context.Has<Era>(r.unlock_era_idx()) || r.unlock_era_idx() > 8) {
          context.Error("SubjugationChapter", key, "unlock_era_idx", "must name an Era row up to 8");
        }
      });
  int lastChapter = 0;
  // Set when at least one stage has ad_choice 1. It is read only after the blessings are walked,
  // when it is known which places can be filled.
  bool adChoice = false;
  context.ForRows(
      context.Get<SubjugationStage>(), [&](const SubjugationStageData& r, const std::string& key) {
        CheckMonsters(context, "SubjugationStage", key, r.monster_idx(), r.appear_value());
        if (r.subjugation_chapter() < 1)
          context.Error("SubjugationStage", key, "subjugation_chapter", "must be at least 1");
        if (r.subjugation_chapter() < lastChapter)
          context.Error("SubjugationStage", key, "subjugation_chapter", "must not decrease with order");
        // Only a warning, since the display has a fallback; the two rules above it are errors.
        if (!context.Has<Era>(r.subjugation_chapter())) {
          context.Warning("SubjugationStage", key, "subjugation_chapter",
                          "is no Era idx; the emblem falls back to era 7");
        }
        lastChapter = r.subjugation_chapter();
        adChoice |= r.ad_choice() == 1;
      });
  std::set<int> places;
  std::set<std::pair<int, int>> icons;
  context.ForRows(context.Get<SubjugationBuff>(), [&](const SubjugationBuffData& r, const std::string& key) {
    auto error = [&](const char* column, const std::string& message) {
      context.Error("SubjugationBuff", key, column, message);
    };
    if (r.character_type() != 1 && r.character_type() != 2)
      error("character_type", "must be 1 (units) or 2 (heroes)");
    const bool unitProperty = r.property_type() >= 1 && r.property_type() <= 3;
    const bool heroProperty = r.property_type() >= 4 && r.property_type() <= 6;
    // Units take 1 to 3, heroes 4 to 6, and -999 passes for both. A character_type other than 1 is
    // measured by the hero range, so type 3 with property 2 gets an error for each column.
    if (r.property_type() != -999 && !(r.character_type() == 1 ? unitProperty : heroProperty)) {
      error("property_type", r.character_type() == 1 ? "must be 1 to 3 or -999 for units"
                                                     : "must be 4 to 6 or -999 for heroes");
    }
    if (r.buff_type() < 1 || r.buff_type() > 4) error("buff_type", "must be 1 to 4");
    if (r.buff_value() <= 0) error("buff_value", "must be above 0");
    if (r.buff_choice_location() < 1 || r.buff_choice_location() > 4)
      error("buff_choice_location", "must be 1 to 4");
    if (r.rate() < 0) error("rate", "must be at least 0");
    // A blessing with rate 0 can't be drawn, so it doesn't fill its place.
    if (r.rate() > 0) places.insert(r.buff_choice_location());
    // Text names carry no minus sign: property -999 asks for the name that ends in 999. The icon
    // key below keeps the sign.
    const int property = r.property_type() < 0 ? -r.property_type() : r.property_type();
    const std::string name = "str_subjugation_buff_property_type_" + std::to_string(property);
    if (!context.Get<Localize>().GetData(name)) error("property_type", "no text " + name);
    // Each blessing needs three icons, keyed by kind and value: character 1, property -999 and
    // buff 2 need (1,1), (2,-999) and (3,2). The set merges repeats, so an icon shared by many
    // blessings is reported once.
    icons.insert({1, r.character_type()});
    icons.insert({2, r.property_type()});
    icons.insert({3, r.buff_type()});
  });
  for (int place = 1; place <= 3; ++place) {
    if (!places.count(place))
      context.Error("SubjugationBuff", "", "buff_choice_location",
                    "no blessing can be drawn for place " + std::to_string(place));
  }
  // Place 4 is needed only when a stage offers it, unlike places 1 to 3, which must always have a
  // blessing that can be drawn.
  if (adChoice && !places.count(4))
    context.Error("SubjugationBuff", "", "buff_choice_location",
                  "a stage offers the video blessing but place 4 has none");
  for (const auto& icon : icons) {
    if (!context.Get<SubjugationBuffIcon>().GetData({icon.first, icon.second})) {
      context.Error("SubjugationBuffIcon",
                    "(" + std::to_string(icon.first) + "," + std::to_string(icon.second) + ")", "",
                    "missing; a blessing shows it");
    }
  }

  // Daily dungeon.
  context.ForRows(context.Get<DailyDungeonMonster>(), [&](const DailyDungeonMonsterData& r,
                                                          const std::string& key) {
    auto monster = context.Get<BattleMonster>().GetData(r.monster_idx());
    // A missing monster is reported and goes no further, which also keeps the property rule below
    // from reading a null row. That rule holds for grade 1 only.
    if (!monster) {
      context.Error("DailyDungeonMonster", key, "monster_idx",
                    "no BattleMonster row " + std::to_string(r.monster_idx()));
    } else if (monster->grade() == 1 && (monster->property_type() < 1 || monster->property_type() > 3)) {
      context.Error("DailyDungeonMonster", key, "monster_idx", "an ordinary monster needs a property 1 to 3");
    }
  });
  const auto& waves = context.Get<DailyDungeonWave>();
  if (!waves.GetData(1)) context.Error("DailyDungeonWave", "1", "", "the first wave is missing");
  context.ForRows(waves, [&](const DailyDungeonWaveData& r, const std::string& key) {
    // No value is exempt as an end mark, so the last wave must also name an existing wave; naming
    // itself passes.
    if (!waves.GetData(r.next_wave()))
      context.Error("DailyDungeonWave", key, "next_wave", "no wave " + std::to_string(r.next_wave()));
    for (size_t i = 0; i < r.appear_monster_idx().size(); ++i) {
      const int m = r.appear_monster_idx()[i];
      // An entry of -1 is an empty place and passes; others must name a DailyDungeonMonster row,
      // not a BattleMonster row.
      if (m != -1 && !context.Has<DailyDungeonMonster>(m)) {
        context.Error("DailyDungeonWave", key, "appear_monster_idx[" + std::to_string(i) + "]",
                      "no DailyDungeonMonster row " + std::to_string(m));
      }
    }
    if (r.hp_multiple() <= 0) context.Error("DailyDungeonWave", key, "hp_multiple", "must be above 0");
  });
  int expectedReward = 1;
  context.ForRows(
      context.Get<DailyDungeonReward>(), [&](const DailyDungeonRewardData& r, const std::string& key) {
        // The counter moves on with each row, whether it matched or not. Rows 1, 2, 3 leave it at
        // 4, which the check after the walk relies on to find missing or surplus rows.
        if (r.idx() != expectedReward++)
          context.Error("DailyDungeonReward", key, "idx", "rows must be exactly 1, 2, 3 in order");
        if (r.reward_type() != 3)
          context.Error("DailyDungeonReward", key, "reward_type", "the pieces must be items (3)");
        if (r.need_point() <= 0) context.Error("DailyDungeonReward", key, "need_point", "must be above 0");
        if (r.exchange_need_piece() <= 0)
          context.Error("DailyDungeonReward", key, "exchange_need_piece", "must be above 0");
      });
  // Catches what the walk can't see: rows 1 and 2 each match, but the counter stops at 3. An empty
  // table leaves it at 1.
  if (expectedReward != 4) context.Error("DailyDungeonReward", "", "idx", "rows must be exactly 1, 2, 3");
}

}  // namespace Kestovar::validation
