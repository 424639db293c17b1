/*
 * Checks the shape of the data tables and reports each finding to the shared ValidationContext
 * with its table, row key and column. CheckKeysAndLists is the way in: it looks for repeated keys
 * in the listed tables, compares the lengths of lists that belong together in one row, then walks
 * numbered rows to see that they run in order. Each pass hands ForRows a lambda that receives one
 * row and its key, and the small templates hold the rules that many tables share. Counters
 * declared outside a lambda carry state from row to row, so those checks depend on the order in
 * which rows are visited.
 */
#include "data/tables/validation/ValidationContext.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>

#include "data/tables/BarracksBasic.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BarracksUpgrade.h"
#include "data/tables/Farm.h"
#include "data/tables/FarmUpgrade.h"
#include "data/tables/Era.h"
#include "data/tables/EraItem.h"
#include "data/tables/ContentsOpen.h"
#include "data/tables/Currency.h"
#include "data/tables/Item.h"
#include "data/tables/Potion.h"
#include "data/tables/Sp.h"
#include "data/tables/LocalPush.h"
#include "data/tables/Push.h"
#include "data/tables/Define.h"
#include "data/tables/Localize.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroUpgrade.h"
#include "data/tables/HeroSkill.h"
#include "data/tables/HeroSkillUpgrade.h"
#include "data/tables/HeroRuneUpgrade.h"
#include "data/tables/HeroFoothold.h"
#include "data/tables/RandomHero.h"
#include "data/tables/Ability.h"
#include "data/tables/Buff.h"
#include "data/tables/BattleMonster.h"
#include "data/tables/BattleChapter.h"
#include "data/tables/BattleStage.h"
#include "data/tables/SubjugationChapter.h"
#include "data/tables/SubjugationStage.h"
#include "data/tables/SubjugationBuff.h"
#include "data/tables/SubjugationBuffIcon.h"
#include "data/tables/DailyDungeonMonster.h"
#include "data/tables/DailyDungeonWave.h"
#include "data/tables/DailyDungeonReward.h"
#include "data/tables/ScoutingPartyRune.h"
#include "data/tables/ScoutingPartySlot.h"
#include "data/tables/Quest.h"
#include "data/tables/QuestBasic.h"
#include "data/tables/QuestDaily.h"
#include "data/tables/QuestPass.h"
#include "data/tables/Achievement.h"
#include "data/tables/AchievementType.h"
#include "data/tables/DailyAttendance.h"
#include "data/tables/MonthlyAttendance.h"
#include "data/tables/ShopCurrency.h"
#include "data/tables/ShopDailyGoods.h"
#include "data/tables/ShopHeroGacha.h"
#include "data/tables/ShopPackage.h"
#include "data/tables/ShopPiggybank.h"
#include "data/tables/ShopQuestPass.h"
#include "data/tables/ShopVip.h"
#include "data/tables/ShopCardpack.h"
#include "data/tables/EventGachaRandom.h"
#include "data/tables/HistoryCondition.h"
#include "data/tables/PackageGroup.h"
#include "data/tables/ShopBeggar.h"
#include "data/tables/ShopBeggarGacha.h"
#include "data/tables/Card.h"
#include "data/tables/Conversation.h"
#include "data/tables/HistoryList.h"
#include "data/tables/EventAuto.h"
#include "data/tables/EventDate.h"
#include "data/tables/EventGacha.h"
#include "data/tables/EventMission.h"
#include "data/tables/EventPassReward.h"
#include "data/tables/EventReward.h"
#include "data/tables/EventStage.h"
#include "data/tables/SampleTable.h"
#include "data/tables/TableBinding.h"

namespace Kestovar::validation {

namespace {

// A table the game reads some column of (the others are loaded for completeness and never read).
bool IsRead(const std::string& name) {
  // The first binding with this name decides. One required column is enough to count the table as
  // read.
  for (const auto& binding : detail::AllTableBindings()) {
    if (binding.name != name) continue;
    for (const auto& column : binding.columns) {
      if (column.required) return true;
    }
    return false;
  }
  // A table without a binding counts as unread, so CheckRepeatedKeys gives it a warning and not an
  // error.
  return false;
}

// A repeated key: the lookup keeps the first row, so the later ones are never seen.
template <class T>
void CheckRepeatedKeys(ValidationContext& context) {
  const T& table = context.Get<T>();
  // Asked once per table, before the walk: the answer is the same for each row and takes a search
  // through the bindings.
  const bool read = IsRead(table.TableName());
  std::set<std::string> seen;
  context.ForRows(table, [&](const auto&, const std::string& key) {
    // insert() tells whether the key was new, so the first row passes in silence and each later
    // one is reported: three rows with key 7 give two findings.
    if (seen.insert(key).second) return;
    const std::string message = "repeated key; only the first row with it is used";
    // A hidden row matters to the game only if the table is read, hence an error there and a
    // warning elsewhere. The empty column marks a finding about the whole row.
    if (read) {
      context.Error(table.TableName(), key, "", message);
    } else {
      context.Warning(table.TableName(), key, "", message);
    }
  });
}

// The fold over the comma operator runs CheckRepeatedKeys once per type, left to right, so
// findings come in the order of the type list. The types do not appear in the arguments, so the
// caller has to spell them out.
template <class... T>
void CheckAllRepeatedKeys(ValidationContext& context) {
  (CheckRepeatedKeys<T>(context), ...);
}

// Lists read side by side must be as long as the first of them.
void SameLength(ValidationContext& context, std::string_view table, const std::string& key,
                std::initializer_list<std::pair<const char*, size_t>> lists) {
  // The caller must pass at least one list, because the first is read without a test. It sets the
  // length for the rest; lists that are all empty agree at 0 and pass.
  const auto& first = *lists.begin();
  for (const auto& list : lists) {
    // The first list meets itself here and passes. With 3 entries in monster_idx and 2 in
    // appear_value, the error lands on appear_value: "has 2 entries but monster_idx has 3". If the
    // first list is the odd one, as in 2, 3, 3, both others are reported.
    if (list.second == first.second) continue;
    context.Error(table, key, list.first,
                  "has " + std::to_string(list.second) + " entries but " + first.first + " has " +
                      std::to_string(first.second));
  }
}

// Rows walked in order must carry 1, 2, 3 ... (or from `start`) without gaps.
template <class T, class F>
void Ascending(ValidationContext& context, const T& table, const char* column, F value, int start = 1) {
  // The number the next row must carry. Nothing looks at it after the walk, so an empty table
  // passes and a table that merely ends early is not noticed here.
  int expected = start;
  context.ForRows(table, [&](const auto& row, const std::string& key) {
    int v = value(row);
    if (v != expected) {
      context.Error(table.TableName(), key, column,
                    "is " + std::to_string(v) + " where the rows in order need " + std::to_string(expected));
    }
    // Counting goes on from the value found, not from the one expected, so one gap gives one
    // error: 1, 2, 4, 5 reports the 4 where 3 was needed, then expects 5 and passes.
    expected = v + 1;
  });
}

}  // namespace

// The passes can run in any order but for the two attendance walks, where the second uses the last
// day found by the first.
void CheckKeysAndLists(ValidationContext& context) {
  // This list is kept by hand: a table left out of it gets no repeated-key check here, so a new
  // table type has to be added along with its include.
  CheckAllRepeatedKeys<
      BarracksBasic, BarracksUnit, BarracksUpgrade, Farm, FarmUpgrade, Era, EraItem, ContentsOpen, Currency,
      Item, Potion, Sp, LocalPush, Push, Define, Localize, HeroBasic, HeroUpgrade, HeroSkill,
      HeroSkillUpgrade, HeroRuneUpgrade, HeroFoothold, RandomHero, Ability, Buff, BattleMonster,
      BattleChapter, BattleStage, SubjugationChapter, SubjugationStage, SubjugationBuff, SubjugationBuffIcon,
      DailyDungeonMonster, DailyDungeonWave, DailyDungeonReward, ScoutingPartyRune, ScoutingPartySlot, Quest,
      QuestBasic, QuestDaily, QuestPass, Achievement, AchievementType, DailyAttendance, MonthlyAttendance,
      ShopCurrency, ShopDailyGoods, ShopHeroGacha, ShopPackage, ShopPiggybank, ShopQuestPass, ShopVip,
      ShopCardpack, EventGachaRandom, HistoryCondition, PackageGroup, ShopBeggar, ShopBeggarGacha, Card,
      Conversation, HistoryList, EventAuto, EventDate, EventGacha, EventMission, EventPassReward, EventReward,
      EventStage, SampleTable>(context);

  // Parallel lists.
  context.ForRows(context.Get<BattleStage>(), [&](const BattleStageData& r, const std::string& key) {
    // Monsters and rewards are compared in two calls because their lengths are unrelated: a stage
    // may have 5 monsters and 2 rewards, as long as each set agrees within itself.
    SameLength(context, "BattleStage", key,
               {{"monster_idx", r.monster_idx().size()}, {"appear_value", r.appear_value().size()}});
    SameLength(context, "BattleStage", key,
               {{"clear_reward_type", r.clear_reward_type().size()},
                {"clear_reward_idx", r.clear_reward_idx().size()},
                {"clear_reward_value", r.clear_reward_value().size()}});
  });
  context.ForRows(context.Get<SubjugationStage>(), [&](const SubjugationStageData& r,
                                                       const std::string& key) {
    // The same two sets as in BattleStage, again led by monster_idx and clear_reward_type, so
    // errors name the other columns of each set.
    SameLength(context, "SubjugationStage", key,
               {{"monster_idx", r.monster_idx().size()}, {"appear_value", r.appear_value().size()}});
    SameLength(context, "SubjugationStage", key,
               {{"clear_reward_type", r.clear_reward_type().size()},
                {"clear_reward_idx", r.clear_reward_idx().size()},
                {"clear_reward_value", r.clear_reward_value().size()}});
  });
  // Shared by the reward checks below. It takes names and sizes, not the row, so it works for rows
  // of different types and for columns with a prefix. The type list leads, so a mismatch is
  // reported on the idx or value list.
  auto triple = [&](std::string_view table, const std::string& key, const char* type, size_t types,
                    const char* idx, size_t idxs, const char* value, size_t values) {
    SameLength(context, table, key, {{type, types}, {idx, idxs}, {value, values}});
  };
  context.ForRows(context.Get<Quest>(), [&](const QuestData& r, const std::string& key) {
    triple("Quest", key, "reward_type", r.reward_type().size(), "reward_idx", r.reward_idx().size(),
           "reward_value", r.reward_value().size());
  });
  context.ForRows(context.Get<QuestPass>(), [&](const QuestPassData& r, const std::string& key) {
    triple("QuestPass", key, "reward_type", r.reward_type().size(), "reward_idx", r.reward_idx().size(),
           "reward_value", r.reward_value().size());
    // The p_ lists form a set of their own: a row with 3 plain rewards and 1 p_ reward passes,
    // since the two sets are never compared with each other.
    triple("QuestPass", key, "p_reward_type", r.p_reward_type().size(), "p_reward_idx",
           r.p_reward_idx().size(), "p_reward_value", r.p_reward_value().size());
  });
  context.ForRows(context.Get<DailyAttendance>(), [&](const DailyAttendanceData& r, const std::string& key) {
    triple("DailyAttendance", key, "reward_type", r.reward_type().size(), "reward_idx", r.reward_idx().size(),
           "reward_value", r.reward_value().size());
  });
  context.ForRows(context.Get<MonthlyAttendance>(),
                  [&](const MonthlyAttendanceData& r, const std::string& key) {
                    triple("MonthlyAttendance", key, "reward_type", r.reward_type().size(), "reward_idx",
                           r.reward_idx().size(), "reward_value", r.reward_value().size());
                  });
  context.ForRows(context.Get<ShopPackage>(), [&](const ShopPackageData& r, const std::string& key) {
    triple("ShopPackage", key, "reward_type", r.reward_type().size(), "reward_idx", r.reward_idx().size(),
           "reward_value", r.reward_value().size());
  });
  context.ForRows(context.Get<RandomHero>(), [&](const RandomHeroData& r, const std::string& key) {
    // Entry n of rate belongs to entry n of grade, so a missing rate would leave a grade without
    // its partner.
    SameLength(context, "RandomHero", key, {{"grade", r.grade().size()}, {"rate", r.rate().size()}});
  });
  context.ForRows(context.Get<DailyDungeonWave>(), [&](const DailyDungeonWaveData& r,
                                                       const std::string& key) {
    SameLength(context, "DailyDungeonWave", key,
               {{"appear_monster_idx", r.appear_monster_idx().size()},
                {"need_monster_value", r.need_monster_value().size()}});
  });
  context.ForRows(context.Get<HeroUpgrade>(), [&](const HeroUpgradeData& r, const std::string& key) {
    // rate leads, so each upgrade list is held to the number of rates in its own row: with 5
    // rates, a b_sp_upgrade_value of 4 entries is reported under its own name. Different rows may
    // have different lengths. A new list column needs its name and size added here, or this check
    // will not see it.
    SameLength(context, "HeroUpgrade", key,
               {{"rate", r.rate().size()},
                {"b_melee_atk_upgrade_value", r.b_melee_atk_upgrade_value().size()},
                {"b_melee_hp_upgrade_value", r.b_melee_hp_upgrade_value().size()},
                {"b_ranged_atk_upgrade_value", r.b_ranged_atk_upgrade_value().size()},
                {"b_ranged_hp_upgrade_value", r.b_ranged_hp_upgrade_value().size()},
                {"b_defense_atk_upgrade_value", r.b_defense_atk_upgrade_value().size()},
                {"b_defense_hp_upgrade_value", r.b_defense_hp_upgrade_value().size()},
                {"a_melee_atk_upgrade_value", r.a_melee_atk_upgrade_value().size()},
                {"a_melee_hp_upgrade_value", r.a_melee_hp_upgrade_value().size()},
                {"a_ranged_atk_upgrade_value", r.a_ranged_atk_upgrade_value().size()},
                {"a_ranged_hp_upgrade_value", r.a_ranged_hp_upgrade_value().size()},
                {"a_defense_atk_upgrade_value", r.a_defense_atk_upgrade_value().size()},
                {"a_defense_hp_upgrade_value", r.a_defense_hp_upgrade_value().size()},
                {"s_sword_atk_upgrade_value", r.s_sword_atk_upgrade_value().size()},
                {"s_sword_hp_upgrade_value", r.s_sword_hp_upgrade_value().size()},
                {"s_archer_atk_upgrade_value", r.s_archer_atk_upgrade_value().size()},
                {"s_archer_hp_upgrade_value", r.s_archer_hp_upgrade_value().size()},
                {"s_fighter_atk_upgrade_value", r.s_fighter_atk_upgrade_value().size()},
                {"s_fighter_hp_upgrade_value", r.s_fighter_hp_upgrade_value().size()},
                {"s_spear_atk_upgrade_value", r.s_spear_atk_upgrade_value().size()},
                {"s_spear_hp_upgrade_value", r.s_spear_hp_upgrade_value().size()},
                {"s_assassin_atk_upgrade_value", r.s_assassin_atk_upgrade_value().size()},
                {"s_assassin_hp_upgrade_value", r.s_assassin_hp_upgrade_value().size()},
                {"s_animal_atk_upgrade_value", r.s_animal_atk_upgrade_value().size()},
                {"s_animal_hp_upgrade_value", r.s_animal_hp_upgrade_value().size()},
                {"s_ax_atk_upgrade_value", r.s_ax_atk_upgrade_value().size()},
                {"s_ax_hp_upgrade_value", r.s_ax_hp_upgrade_value().size()},
                {"s_shield_atk_upgrade_value", r.s_shield_atk_upgrade_value().size()},
                {"s_shield_hp_upgrade_value", r.s_shield_hp_upgrade_value().size()},
                {"s_music_atk_upgrade_value", r.s_music_atk_upgrade_value().size()},
                {"s_music_hp_upgrade_value", r.s_music_hp_upgrade_value().size()},
                {"hpr_value", r.hpr_value().size()},
                {"b_sp_upgrade_value", r.b_sp_upgrade_value().size()},
                {"a_sp_upgrade_value", r.a_sp_upgrade_value().size()},
                {"s_sp_upgrade_value", r.s_sp_upgrade_value().size()}});
  });

  // Rows the game walks in order, assuming 1, 2, 3 ...
  Ascending(context, context.Get<BarracksUpgrade>(), "level", [](const auto& r) { return r.level(); });
  // The column name goes into the message and the lambda reads the value, with nothing tying the
  // two together, so change them as a pair.
  Ascending(context, context.Get<Farm>(), "order", [](const auto& r) { return r.order(); });
  Ascending(context, context.Get<FarmUpgrade>(), "level", [](const auto& r) { return r.level(); });
  Ascending(context, context.Get<Era>(), "idx", [](const auto& r) { return r.idx(); });
  Ascending(context, context.Get<HeroUpgrade>(), "level", [](const auto& r) { return r.level(); });
  Ascending(context, context.Get<HeroSkillUpgrade>(), "level", [](const auto& r) { return r.level(); });
  Ascending(context, context.Get<BattleChapter>(), "idx", [](const auto& r) { return r.idx(); });
  Ascending(context, context.Get<SubjugationChapter>(), "chapter", [](const auto& r) { return r.chapter(); });
  // The count runs through the whole table and never starts over: an order of 1, 2, 1 is reported
  // at the third row, where 3 was needed.
  Ascending(context, context.Get<SubjugationStage>(), "order", [](const auto& r) { return r.order(); });
  Ascending(context, context.Get<Quest>(), "quest_order", [](const auto& r) { return r.quest_order(); });
  Ascending(context, context.Get<QuestPass>(), "level", [](const auto& r) { return r.level(); });
  Ascending(context, context.Get<DailyAttendance>(), "day", [](const auto& r) { return r.day(); });

  // Highest day seen in DailyAttendance, which limits the days of MonthlyAttendance further down.
  // It stays 0 if the daily table is empty, and then each monthly day above 0 is reported.
  int lastAttendanceDay = 0;
  context.ForRows(context.Get<DailyAttendance>(), [&](const DailyAttendanceData& r, const std::string& key) {
    // Ascending has no upper limit, so days 1 to 29 pass it without a gap; day 29 is caught here.
    if (r.day() > 28)
      context.Error("DailyAttendance", key, "day", "is above 28, the days of the attendance board");
    lastAttendanceDay = std::max(lastAttendanceDay, r.day());
  });
  // Starting from 0 makes a first day of 0 or less fail the same test as a day that does not rise.
  int previousDay = 0;
  context.ForRows(context.Get<MonthlyAttendance>(), [&](const MonthlyAttendanceData& r,
                                                        const std::string& key) {
    // Monthly days may leave gaps, unlike the daily ones: 7, 14, 21 passes, while 7, 7 or 14, 7 is
    // reported at the second row.
    if (r.day() <= previousDay) context.Error("MonthlyAttendance", key, "day", "must ascend");
    // Needs the finished maximum from the walk above, so that walk has to come first. With a last
    // day of 28, a monthly day of 30 is reported and 28 passes.
    if (r.day() > lastAttendanceDay) {
      context.Error("MonthlyAttendance", key, "day",
                    "is beyond the last attendance day " + std::to_string(lastAttendanceDay));
    }
    previousDay = r.day();
  });

  // Achievements: groups 1 … max below 1000, each with tiers 1 … k in table order.
  int group = 0, tier = 0;
  // group and tier hold the last row that was counted. Rows (1,1), (1,2), (2,1), written as idx
  // and order, pass; (1,1), (1,3) fails on order, and (1,1), (3,1) fails on idx.
  context.ForRows(context.Get<Achievement>(), [&](const AchievementData& r, const std::string& key) {
    // Leaving before the state is updated means that rows from 1000 up neither break a run of
    // tiers nor count as a group.
    if (r.idx() >= 1000) return;
    if (r.idx() == group) {
      if (r.order() != tier + 1) {
        context.Error("Achievement", key, "order", "tiers of a group must run 1, 2, 3 … in table order");
      }
    } else {
      // A different idx opens a new group, so it must be the next number and begin at tier 1. The
      // two tests are separate, and a row such as (3,2) after group 1 gets both errors.
      if (r.idx() != group + 1)
        context.Error("Achievement", key, "idx", "groups must run 1, 2, 3 … without gaps");
      if (r.order() != 1) context.Error("Achievement", key, "order", "the first tier of a group must be 1");
    }
    // The state follows the row as it is, even after an error, so that one wrong row does not
    // cause a report on each row behind it.
    group = r.idx();
    tier = r.order();
  });

  // Main stages: 1 … N in table order.
  int stage = 0;
  context.ForRows(context.Get<BattleStage>(), [&](const BattleStageData& r, const std::string& key) {
    // Rows with another stage_sub, or a stage_num from 10000 up, are passed over without touching
    // the count, so they may stand between two main stages: 1, 2, a skipped row, 3 still passes.
    if (r.stage_sub() != -1 || r.stage_num() >= 10000) return;
    if (r.stage_num() != stage + 1) {
      context.Error("BattleStage", key, "stage_num",
                    "main stages must run 1, 2, 3 … without gaps; expected " + std::to_string(stage + 1));
    }
    // Taken from the row even after an error: stages 1, 2, 5, 6 give one error, at 5, with 3
    // expected.
    stage = r.stage_num();
  });
}

}  // namespace Kestovar::validation
