// The shipped design tables: every file is well formed, the ids the game relies on exist, and the
// generated rows still carry the anchor values of the content plan (a changed formula shows here).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ContentFiles.h"

using content_test::RowById;
using content_test::RowByPair;
using content_test::Rows;
using content_test::Table;
using nlohmann::json;

namespace {

// Names of the tables that the first test opens through Table, compared with the "table" field
// inside each document. The list is written by hand and its length is checked against 69, so a new
// table needs a line here and a new count in that test.
const std::vector<std::string> kTables = {"BarracksBasic",
                                          "BarracksUnit",
                                          "BarracksUpgrade",
                                          "Farm",
                                          "FarmUpgrade",
                                          "Era",
                                          "EraItem",
                                          "ContentsOpen",
                                          "Currency",
                                          "Item",
                                          "Potion",
                                          "Sp",
                                          "LocalPush",
                                          "Push",
                                          "Define",
                                          "Localize",
                                          "HeroBasic",
                                          "HeroUpgrade",
                                          "HeroSkill",
                                          "HeroSkillUpgrade",
                                          "HeroRuneUpgrade",
                                          "HeroFoothold",
                                          "RandomHero",
                                          "Ability",
                                          "Buff",
                                          "BattleMonster",
                                          "BattleChapter",
                                          "BattleStage",
                                          "SubjugationChapter",
                                          "SubjugationStage",
                                          "SubjugationBuff",
                                          "SubjugationBuffIcon",
                                          "DailyDungeonMonster",
                                          "DailyDungeonWave",
                                          "DailyDungeonReward",
                                          "ScoutingPartyRune",
                                          "ScoutingPartySlot",
                                          "Quest",
                                          "QuestBasic",
                                          "QuestDaily",
                                          "QuestPass",
                                          "Achievement",
                                          "AchievementType",
                                          "DailyAttendance",
                                          "MonthlyAttendance",
                                          "ShopCurrency",
                                          "ShopDailyGoods",
                                          "ShopHeroGacha",
                                          "ShopPackage",
                                          "ShopPiggybank",
                                          "ShopQuestPass",
                                          "ShopVip",
                                          "ShopCardpack",
                                          "EventGachaRandom",
                                          "HistoryCondition",
                                          "PackageGroup",
                                          "ShopBeggar",
                                          "ShopBeggarGacha",
                                          "Card",
                                          "Conversation",
                                          "HistoryList",
                                          "EventAuto",
                                          "EventDate",
                                          "EventGacha",
                                          "EventMission",
                                          "EventPassReward",
                                          "EventReward",
                                          "EventStage",
                                          "SampleTable"};

// Builds one text out of a row's key columns, for use as a set element. The "|" after each part
// keeps pairs apart: (1, 12) gives "1|12|" and (11, 2) gives "11|2|", where plain joining would
// turn both into "112". Strings are taken without the quotes dump would add, so the text 5 and the
// number 5 count as the same key. The row must contain the key columns, which the caller asserts
// first.
std::string KeyText(const json& row, const json& key) {
  std::string out;
  for (const auto& column : key) {
    const auto& v = row[column.get<std::string>()];
    out += (v.is_string() ? v.get<std::string>() : v.dump()) + "|";
  }
  return out;
}

// Walks the tables from the outside in: document, key list, rows, then cells. Each ASSERT guards
// the accesses after it and ends the whole test when it fails, so later tables stay unchecked in
// that run. An EXPECT or ADD_FAILURE only records the problem and goes on.
TEST(ContentTables, EveryTableFileIsWellFormedWithUniqueKeys) {
  ASSERT_EQ(kTables.size(), 69u);
  for (const auto& name : kTables) {
    // Adds the table name to any failure inside this pass of the loop, since most of the checks
    // below don't print it themselves.
    SCOPED_TRACE(name);
    const auto& doc = Table(name);
    // Has to come before the value call below, because value throws on JSON that is not an object.
    ASSERT_TRUE(doc.is_object()) << "missing or not JSON";
    // An absent "table" field reads as "" through the default and so fails here like a wrong name,
    // as when a table is copied from another and the field is left as it was.
    EXPECT_EQ(doc.value("table", ""), name);
    ASSERT_TRUE(doc["key"].is_array());
    // A key is one or two columns, the same two shapes that RowById and RowByPair are given in
    // these tests. A third key column would need another kind of lookup.
    ASSERT_GE(doc["key"].size(), 1u);
    ASSERT_LE(doc["key"].size(), 2u);
    ASSERT_TRUE(doc["rows"].is_array());
    // Starts empty for each table, so equal keys in two different tables don't clash.
    std::set<std::string> keys;
    for (const auto& row : doc["rows"]) {
      ASSERT_TRUE(row.is_object());
      for (const auto& column : doc["key"])
        ASSERT_TRUE(row.contains(column.get<std::string>())) << row.dump();
      // The second part of insert's result is false when the text was already in the set. A
      // repeated key would leave a lookup by that key with two candidate rows.
      EXPECT_TRUE(keys.insert(KeyText(row, doc["key"])).second)
          << "repeated key " << KeyText(row, doc["key"]);
      // The test for a float looks at how the number is written: 5.0 is a float to the JSON
      // library and is refused although its value is whole. The column "range" of Ability is the
      // single exception.
      for (const auto& [column, value] : row.items()) {
        // Whole numbers only, inside 32 bits; big values travel as decimal text.
        if (value.is_number_float() && !(name == "Ability" && column == "range")) ADD_FAILURE() << column;
        // The value is read as long long so that one outside 32 bits is still compared correctly:
        // 2147483647 passes and 2147483648 fails. Reading it as int would change the number before
        // the check could see it.
        if (value.is_number_integer()) {
          EXPECT_GE(value.get<long long>(), -2147483648LL) << column;
          EXPECT_LE(value.get<long long>(), 2147483647LL) << column;
        }
      }
    }
  }
}

// Pins table sizes, so a row lost or added by the generator shows even when no anchor below
// touches it. Some sizes follow from others: 96 quests are 8 eras of 12, and 99 hero skills fit 27
// heroes if 9 of them have five skills and 18 have three (45 + 54). A change to one size may
// therefore call for a change to its partner. Tables without an entry here, such as Localize, can
// change size freely.
TEST(ContentTables, RowCountsOfThePlan) {
  const std::vector<std::pair<std::string, size_t>> counts = {{"BarracksBasic", 3},
                                                              {"BarracksUnit", 66},
                                                              {"BarracksUpgrade", 100},
                                                              {"Farm", 10},
                                                              {"FarmUpgrade", 80},
                                                              {"Era", 8},
                                                              {"EraItem", 1},
                                                              {"ContentsOpen", 14},
                                                              {"Currency", 6},
                                                              {"Item", 13},
                                                              {"Potion", 3},
                                                              {"Sp", 24},
                                                              {"LocalPush", 5},
                                                              {"Define", 73},
                                                              {"HeroBasic", 27},
                                                              {"HeroUpgrade", 30},
                                                              {"HeroSkill", 99},
                                                              {"HeroSkillUpgrade", 10},
                                                              {"HeroFoothold", 5},
                                                              {"RandomHero", 2},
                                                              {"Ability", 22},
                                                              {"BattleMonster", 80},
                                                              {"BattleChapter", 14},
                                                              {"BattleStage", 324},
                                                              {"SubjugationChapter", 4},
                                                              {"SubjugationStage", 40},
                                                              {"SubjugationBuff", 16},
                                                              {"SubjugationBuffIcon", 13},
                                                              {"DailyDungeonMonster", 5},
                                                              {"DailyDungeonWave", 30},
                                                              {"DailyDungeonReward", 3},
                                                              {"Quest", 96},
                                                              {"QuestBasic", 16},
                                                              {"QuestDaily", 15},
                                                              {"QuestPass", 32},
                                                              {"Achievement", 33},
                                                              {"AchievementType", 3},
                                                              {"DailyAttendance", 28},
                                                              {"MonthlyAttendance", 4},
                                                              {"ShopCurrency", 15},
                                                              {"ShopDailyGoods", 43},
                                                              {"ShopHeroGacha", 2},
                                                              {"ShopPackage", 18},
                                                              {"ShopPiggybank", 1},
                                                              {"ShopQuestPass", 1},
                                                              {"ShopVip", 1}};
  // EXPECT rather than ASSERT, so one run lists all the tables whose size has changed.
  for (const auto& [name, count] : counts) EXPECT_EQ(Rows(name).size(), count) << name;
}

// Checks the text form of columns whose values may outgrow the 32 bits allowed for JSON numbers.
// It accepts an optional minus sign, then digits, with no spaces, separators or leading zeros. One
// spelling per value matters because other tests compare these cells as plain strings.
TEST(ContentTables, BigColumnsAreDecimalText) {
  const std::vector<std::pair<std::string, std::string>> big = {{"BarracksUnit", "open_cost"},
                                                                {"BarracksUpgrade", "cost"},
                                                                {"Quest", "quest_value"},
                                                                {"Achievement", "achievement_type_count"}};
  for (const auto& [table, column] : big) {
    for (const auto& row : Rows(table)) {
      // Comes before the string is read, since get throws when the cell holds a number.
      ASSERT_TRUE(row[column].is_string()) << table << "." << column;
      const auto text = row[column].get<std::string>();
      // Index of the first digit. The minus sign has to be allowed because open_cost holds "-1" in
      // some rows, as UnitAnchors shows. On an empty string text[0] is the terminating zero
      // character, so start is 0 and the next check reports the cell.
      const size_t start = text[0] == '-' ? 1 : 0;
      // Refuses the empty text (0 < 0 is false) and a lone "-" (1 < 1 is false). It also makes
      // sure that text[start] below is a real character.
      ASSERT_LT(start, text.size());
      EXPECT_TRUE(text.find_first_not_of("0123456789", start) == std::string::npos) << text;
      // A single digit may be zero, so "0" passes by its length. With more digits the first must
      // not be zero: "120" passes and "007" fails.
      EXPECT_TRUE(text.size() == start + 1 || text[start] != '0') << "leading zero: " << text;
    }
  }
}

// Fixes the two tutorial stages, 10001 and 10002, and the three units numbered from 9101 that go
// with them. Both stages use stage_sub -1, the value the ordinary stages also carry, and their
// numbers lie far above the chapter stages, which are numbered in blocks of 20.
TEST(ContentTables, TutorialStagesAndArmy) {
  const auto& first = RowByPair("BattleStage", "stage_num", 10001, "stage_sub", -1);
  ASSERT_TRUE(first.is_object());
  // The monster list and the count list have the same length, three entries here and five in the
  // second stage. JSON arrays compare element by element, so a changed order fails as well.
  EXPECT_EQ(first["monster_idx"], json({11100, 12100, 13100}));
  EXPECT_EQ(first["appear_value"], json({15, 10, 15}));
  // The first tutorial stage gives no clear reward, which the table expresses as an empty list.
  EXPECT_TRUE(first["clear_reward_type"].empty());
  const auto& second = RowByPair("BattleStage", "stage_num", 10002, "stage_sub", -1);
  ASSERT_TRUE(second.is_object());
  // The second stage is the boss stage. It keeps the three monsters of the first and adds 18100
  // and 19100, which appear 2 and 1 times.
  EXPECT_EQ(second["boss"], 1);
  EXPECT_EQ(second["monster_idx"], json({11100, 12100, 13100, 18100, 19100}));
  EXPECT_EQ(second["appear_value"], json({25, 20, 25, 2, 1}));

  // The braces in the loop below fill these fields by position, and all four are int. Swapping two
  // of them would compile and compare the wrong columns.
  struct Unit {
    int idx, barracks, hp, atk;
  };
  // In these ids the hundreds digit is the barracks number, so 9201 belongs to barracks 2.
  // Ordinary units carry it in the thousands digit instead, which is why UnitAnchors leaves out
  // ids from 9000 up.
  for (const Unit& u :
       {Unit{9101, 1, 300000, 30000}, Unit{9201, 2, 180000, 45000}, Unit{9301, 3, 600000, 15000}}) {
    const auto& row = RowById("BarracksUnit", "idx", u.idx);
    ASSERT_TRUE(row.is_object()) << u.idx;
    EXPECT_EQ(row["barracks_idx"], u.barracks);
    EXPECT_EQ(row["unit_hp"], u.hp);
    EXPECT_EQ(row["unit_atk"], u.atk);
    EXPECT_EQ(row["unit_horizontal"], 0) << "outside the laboratory";
    EXPECT_EQ(row["open_era_idx"], 99) << "never researchable";
    EXPECT_EQ(row["open_cost"], "0");
  }
}

// Looks up ids that code refers to by number. RowById gives a null JSON value for an id with no
// row, so is_object proves the row is there and is_null proves it is not.
TEST(ContentTables, CurrencyItemAndTicketIds) {
  for (int idx : {1, 2, 3, 4, 101, 102}) EXPECT_TRUE(RowById("Currency", "idx", idx).is_object()) << idx;
  // The absence is part of the contract: adding a Currency row 9999 would make this test fail.
  EXPECT_TRUE(RowById("Currency", "idx", 9999).is_null()) << "store money has no row";
  for (int idx : {1, 2, 101, 102, 201, 301, 302, 303, 401, 501, 502, 503, 40001})
    EXPECT_TRUE(RowById("Item", "idx", idx).is_object()) << idx;
  // A ticket without a gem value would price a draw at 100000 gems.
  EXPECT_EQ(RowById("Item", "idx", 101)["gem_value"], 100);
  // The second ticket is worth three times the first, 300 against 100.
  EXPECT_EQ(RowById("Item", "idx", 102)["gem_value"], 300);
  // Follows each gacha row to its ticket, so a new gacha with an unpriced ticket is caught without
  // editing this test. A missing gem_value reads as 0 and fails the comparison. An unknown ticket
  // id gives a null row, on which value throws, and that too counts as a failure.
  for (const auto& gacha : Rows("ShopHeroGacha"))
    EXPECT_GT(RowById("Item", "idx", gacha["cost_ticket_idx"].get<int>()).value("gem_value", 0), 0);
  // The potion ids repeat the item ids 301 to 303 checked above, so these entries must exist in
  // both tables. A recovery time that is absent or 0 is refused.
  for (int idx : {301, 302, 303}) EXPECT_GT(RowById("Potion", "idx", idx).value("recovery_time", 0), 0);
}

// Links heroes to their skills and then checks single ids in several tables. The last lookup
// expects the opposite of the others: achievement 1000 must have no row with order 1.
TEST(ContentTables, HeroIndexesAndFixedHeroes) {
  std::set<int> grades;
  for (const auto& hero : Rows("HeroBasic")) {
    EXPECT_GT(hero["idx"].get<int>(), 10000);
    grades.insert(hero["grade"].get<int>());
    // Grade 3 heroes have five skills and the others three. RuneMaximaEqualTheSkillPriceSums uses
    // the same numbers, 5 for "s" and 3 for "a" and "b", so they have to change together.
    const size_t skills = hero["grade"] == 3 ? 5u : 3u;
    // An ASSERT, because the loop below indexes the list up to this length.
    ASSERT_EQ(hero["hero_skill_idx"].size(), skills) << hero["idx"];
    for (size_t s = 0; s < skills; ++s) {
      const auto& skill = RowById("HeroSkill", "idx", hero["hero_skill_idx"][s].get<int>());
      ASSERT_TRUE(skill.is_object());
      // The place in the hero's list and the skill's own order must agree: index 0 holds the skill
      // with order 1, index 4 the one with order 5. Sorting the list by id or sharing a skill
      // between different positions would break this.
      EXPECT_EQ(skill["order"], static_cast<int>(s) + 1);
    }
  }
  // Comparing whole sets fails for a grade that no hero has as well as for an unexpected fourth
  // grade.
  EXPECT_EQ(grades, (std::set<int>{1, 2, 3}));
  // The first three ids are also the fixed draws in Define: 10101 for the first normal draw, 10202
  // and 10103 for the first and second special draw. The other test checks those values, this one
  // that the heroes exist.
  for (int idx : {10101, 10202, 10103, 10203, 10303, 10403, 10503, 10603, 10703, 10803, 10903})
    EXPECT_TRUE(RowById("HeroBasic", "idx", idx).is_object()) << idx;
  // For product ids the text itself is compared, since the right row with another id would point
  // to a different purchase.
  EXPECT_TRUE(RowById("ShopPackage", "idx", 100001).value("product_id", "") == "vorel_package_001");
  EXPECT_TRUE(RowById("ShopPackage", "idx", 10006).is_object());
  EXPECT_EQ(RowById("ShopQuestPass", "idx", 1).value("product_id", ""), "vorel_pass_001");
  EXPECT_TRUE(RowById("ShopDailyGoods", "idx", 201).is_object());
  EXPECT_TRUE(RowByPair("Achievement", "idx", 1000, "order", 1).is_null());
}

// Compares the Define table with this list in both directions: each listed key must be there with
// its value, and the file may hold no others. The keys keep their odd spellings, such as "defult",
// "vlaue" and "noraml", because the lookup is by exact text. Correcting a spelling here alone
// makes the key count as missing.
TEST(ContentTables, EveryDefineKeyWithItsValue) {
  const std::vector<std::pair<std::string, int>> defines = {{"barracks_production_cost_divide", 100},
                                                            {"sp_correction_value", 100},
                                                            {"melee_unit_sp_value", 10},
                                                            {"offline_max_time", 28800},
                                                            {"offline_min_time", 600},
                                                            {"force_update_version", 0},
                                                            {"upgrade_default_value", 29},
                                                            {"hero_hp_recovery_defult_time", 600},
                                                            {"hero_gacha_normal_free_cooltime", 14400},
                                                            {"hero_gacha_special_free_cooltime", 86400},
                                                            {"farm_treasure_time", 600},
                                                            {"daily_dungeon_admission_time", 600},
                                                            {"daily_dungeon_additional_admission_time", 300},
                                                            {"subjugation_produce_unit_max_vlaue", 60},
                                                            {"dialog_time", 15},
                                                            {"farm_gathering_time", 10},
                                                            {"farm_moving_time", 5},
                                                            {"speed_booster_increment_value", 200},
                                                            {"profit_booster_increment_value", 200},
                                                            {"farm_finding_noraml_gem_value", 5},
                                                            {"farm_finding_ad_gem_value", 20},
                                                            {"farm_finding_noraml_delay_time", 300},
                                                            {"farm_finding_ad_delay_time", 900},
                                                            {"farm_finding_ad_hold_time", 60},
                                                            {"farm_treasure_unit_value", 3},
                                                            {"farm_treasure_min_value", 20},
                                                            {"farm_treasure_max_value", 51},
                                                            {"farm_treasure_currency_idx", 3},
                                                            {"last_era_torches_max_value", 28},
                                                            {"rabit_cooltime", 600},
                                                            {"rabit_gem_min_value", 5},
                                                            {"rabit_gem_max_value", 11},
                                                            {"rabit_gem_maintain_time", 30},
                                                            {"default_gold", 500},
                                                            {"default_energe", 100},
                                                            {"default_gem", 100},
                                                            {"booster_max_limit_time", 14400},
                                                            {"booster_increment_time", 1800},
                                                            {"damage_decre", 5},
                                                            {"damage_decre_cooltime", 100},
                                                            {"damage_decre_maintain_time", 300},
                                                            {"stage_continue_start_hp", 50},
                                                            {"daily_dungeon_hero_regen_time", 10},
                                                            {"battle_stage_warning_value", 10},
                                                            {"stage_continue_gem_value", 30},
                                                            {"auto_battle_count_down", 5},
                                                            {"subjugation_clearing_sp_rate", 50},
                                                            {"subjugation_revival_a_hero_gem_cost", 30},
                                                            {"subjugation_revival_s_hero_gem_cost", 60},
                                                            {"first_normal_draw_hero_idx", 10101},
                                                            {"first_special_draw_hero_idx", 10202},
                                                            {"second_special_draw_hero_idx", 10103},
                                                            {"hero_gem_value_b", 20},
                                                            {"hero_gem_value_a", 60},
                                                            {"hero_gem_value_s", 200},
                                                            {"hero_hp_recovery_gem_max_cost", 100},
                                                            {"hero_hp_time_recovery_gem_min_cost", 5},
                                                            {"hero_upgrade_reset_gem_value", 10},
                                                            {"hero_upgrade_reset_gem_value_a", 20},
                                                            {"hero_upgrade_reset_gem_value_s", 50},
                                                            {"skill_reset_gem_min_value", 50},
                                                            {"skill_reset_gem_max_value", 500},
                                                            {"b_grade_skill_rune_max_value", 1210},
                                                            {"a_grade_skill_rune_max_value", 2420},
                                                            {"s_grade_skill_rune_max_value", 7150},
                                                            {"shop_daily_goods_ad_views", 3},
                                                            {"shop_daily_goods_ad_cooltime", 300},
                                                            {"adfly_apear_condition", 50},
                                                            {"showup_time", 120},
                                                            {"flying_time", 30},
                                                            {"reward_gold_value", 300},
                                                            {"tutorial_mask", 1},
                                                            {"event_gacha_tutorial_machine_time", 3}};
  // Guards the list itself, so an entry dropped by accident is reported as a wrong count.
  ASSERT_EQ(defines.size(), 73u);
  std::set<std::string> shipped;
  // Begins with all the keys in the file. The loop strikes out those it finds, and what is left at
  // the end is in the table but not in the list.
  for (const auto& row : Rows("Define")) shipped.insert(row["idx"].get<std::string>());
  for (const auto& [key, value] : defines) {
    const auto& rows = Rows("Define");
    auto it = std::find_if(rows.begin(), rows.end(), [&](const json& r) { return r["idx"] == key; });
    // Must be an ASSERT: the next statement reads through the iterator, which is not allowed at
    // the end position.
    ASSERT_NE(it, rows.end()) << key;
    EXPECT_EQ((*it)["value"], value) << key;
    shipped.erase(key);
  }
  // GoogleTest evaluates the streamed message only when the check fails. The set then has at least
  // one element, so reading *begin() is valid, and it names the first leftover key in alphabetical
  // order.
  EXPECT_TRUE(shipped.empty()) << "keys nobody asked for: " << *shipped.begin();
}

// Adds up the price of taking all skills of one hero through all levels. The three totals are the
// values of b_, a_ and s_grade_skill_rune_max_value in Define, so a new skill price means changing
// the price rows, the Define rows and both tests.
TEST(ContentTables, RuneMaximaEqualTheSkillPriceSums) {
  const auto& rows = Rows("HeroSkillUpgrade");
  // The column prefix of each grade and its number of skills. The order must match that of the
  // expected totals below, which are read with the same index.
  const std::vector<std::pair<std::string, int>> grades = {{"b", 3}, {"a", 3}, {"s", 5}};
  const std::vector<int> expected = {1210, 2420, 7150};
  // Column names are put together from the parts, for example "b_need_currency_value_skill_1".
  // With 10 rows in the table, grade b adds 10 x 3 = 30 cells and grade s 10 x 5 = 50.
  for (size_t g = 0; g < grades.size(); ++g) {
    int sum = 0;
    for (const auto& row : rows)
      for (int s = 1; s <= grades[g].second; ++s)
        sum += row[grades[g].first + "_need_currency_value_skill_" + std::to_string(s)].get<int>();
    EXPECT_EQ(sum, expected[g]) << grades[g].first;
  }
}

// Compares a sample of units with fixed numbers and then checks the id scheme on the whole table.
// The samples cover the first and the eighth tier of all three barracks, with a few from between,
// so a change to the start or the growth of a curve shows.
TEST(ContentTables, UnitAnchors) {
  // The opening cost is a string because the table stores it as text. The remaining fields are int
  // and are filled by position below: cost, maximum level, attack, health.
  struct Anchor {
    int idx;
    const char* open;
    int cost, maxLevel, atk, hp;
  };
  // The barracks differ in their balance of health and attack. In barracks 1 health is ten times
  // attack (12000 and 120000), in barracks 2 about 3.9 times, in barracks 3 about 43 times. The
  // first-tier units carry "-1" as opening cost, and the highest maximum level, 100, equals the
  // number of BarracksUpgrade rows.
  const Anchor anchors[] = {{1101, "-1", 1000, 25, 12000, 120000},
                            {1104, "19000", 4100, 60, 96000, 960000},
                            {1206, "490000", 11010, 80, 430100, 4301000},
                            {1308, "11000000", 29600, 100, 1926800, 19268000},
                            {2101, "-1", 1500, 25, 18000, 70000},
                            {2208, "9800000", 42280, 100, 2580500, 10035000},
                            {3101, "-1", 2000, 25, 6000, 260000},
                            {3305, "250000", 14450, 70, 120400, 5218000},
                            {3308, "16000000", 59190, 100, 963400, 41746000}};
  for (const auto& a : anchors) {
    const auto& row = RowById("BarracksUnit", "idx", a.idx);
    ASSERT_TRUE(row.is_object()) << a.idx;
    EXPECT_EQ(row["open_cost"], a.open) << a.idx;
    EXPECT_EQ(row["product_cost"], a.cost) << a.idx;
    EXPECT_EQ(row["barracks_upgrade_max_level"], a.maxLevel) << a.idx;
    EXPECT_EQ(row["unit_atk"], a.atk) << a.idx;
    EXPECT_EQ(row["unit_hp"], a.hp) << a.idx;
  }
  // Ids carry barracks, line and tier, which research and the laboratory read back.
  for (const auto& row : Rows("BarracksUnit")) {
    // Takes the id apart by its digits. 1206 gives 1206 / 1000 = 1 for the barracks, 1206 / 100 %
    // 10 = 2 for the line and 1206 % 100 = 6 for the era that opens it. This leaves one digit for
    // the line and two for the era.
    const int idx = row["idx"];
    // The tutorial units don't follow the scheme: 9101 would give barracks 9 and era 1, while its
    // row has barracks 1 and era 99.
    if (idx >= 9000) continue;
    EXPECT_EQ(idx / 1000, row["barracks_idx"].get<int>());
    EXPECT_EQ(idx / 100 % 10, row["unit_horizontal"].get<int>());
    EXPECT_EQ(idx % 100, row["open_era_idx"].get<int>());
  }
}

// Samples the growth curves at a few levels instead of listing whole tables, so a changed base,
// rate or rounding is noticed.
TEST(ContentTables, EconomyCurveAnchors) {
  // Costs are strings here because this column is stored as text. The comparison is exact, so "0"
  // is expected for level 1, not an empty text.
  const std::vector<std::pair<int, std::string>> upgrade = {
      {1, "0"},        {2, "120"},       {3, "200"},       {10, "1400"},
      {25, "18000"},   {40, "150000"},   {50, "560000"},   {60, "2000000"},
      {70, "6900000"}, {80, "23000000"}, {90, "78000000"}, {100, "260000000"}};
  for (const auto& [level, cost] : upgrade)
    EXPECT_EQ(RowById("BarracksUpgrade", "level", level)["cost"], cost);

  // Level, gold produced, cost. The gold values fit 10 x 1.16^(level - 1), rounded: level 10 gives
  // 38.03, so 38, and level 20 gives 167.8, so 168. The costs start above the gold and fall below
  // it between levels 40 and 60. Both columns are plain numbers, unlike the barracks cost.
  const std::vector<std::tuple<int, int, int>> farm = {
      {1, 10, 0},      {2, 12, 30},      {10, 38, 86},       {20, 168, 317},
      {30, 740, 1176}, {40, 3265, 4360}, {60, 63536, 59924}, {80, 1236463, 823568}};
  for (const auto& [level, gold, cost] : farm) {
    const auto& row = RowById("FarmUpgrade", "level", level);
    EXPECT_EQ(row["product_gold"], gold) << level;
    EXPECT_EQ(row["cost_value"], cost) << level;
  }
  // Entry e - 1 belongs to era e. The first era needs none, the second 2, and each later one 8
  // more: 2 + 8 x 6 = 50 for era 8.
  const std::vector<int> torches = {0, 2, 10, 18, 26, 34, 42, 50};
  for (int e = 1; e <= 8; ++e) EXPECT_EQ(RowById("Era", "idx", e)["item_value"], torches[e - 1]) << e;

  // The values fit 100 x 1.12^(wave - 1), rounded: wave 3 gives 125.44, so 125, and wave 10 gives
  // 277.3, so 277.
  const std::vector<std::tuple<int, int>> waves = {{1, 100},  {2, 112},  {3, 125},
                                                   {10, 277}, {20, 861}, {30, 2675}};
  for (const auto& [wave, hp] : waves)
    EXPECT_EQ(RowById("DailyDungeonWave", "wave", wave)["hp_multiple"], hp);
  // The last row names itself as its successor, so following next_wave from there stays on a row
  // that exists. If waves are added, this link has to move to the new last row.
  EXPECT_EQ(RowById("DailyDungeonWave", "wave", 30)["next_wave"], 30) << "the last wave repeats";
}

// Checks upgrade values at levels 1, 10 and 29, then totals over the whole table. In the lists of
// three the first value is about 1.5 times the middle one and the third 0.6 times: 2000 goes with
// 3000 and 1200.
TEST(ContentTables, HeroLevelUpAnchors) {
  const auto& l1 = RowById("HeroUpgrade", "level", 1);
  const auto& l10 = RowById("HeroUpgrade", "level", 10);
  const auto& l29 = RowById("HeroUpgrade", "level", 29);
  EXPECT_EQ(l1["s_sword_atk_upgrade_value"], json({263, 175, 105}));
  EXPECT_EQ(l10["s_sword_atk_upgrade_value"], json({1078, 719, 431}));
  EXPECT_EQ(l29["s_sword_atk_upgrade_value"], json({21298, 14198, 8519}));
  EXPECT_EQ(l1["s_sword_hp_upgrade_value"], json({3000, 2000, 1200}));
  EXPECT_EQ(l29["s_sword_hp_upgrade_value"], json({243403, 162268, 97361}));
  EXPECT_EQ(l1["b_melee_atk_upgrade_value"], json({45, 30, 18}));
  // Summed over the table's 30 rows, so moving cards from one level to another keeps the total
  // while adding or dropping some does not.
  int cards = 0;
  for (const auto& row : Rows("HeroUpgrade")) {
    cards += row["need_card"].get<int>();
    // Restarts for each row, because the entries of a single row must share out exactly 100.
    // Raising one entry means lowering another in the same row.
    int rate = 0;
    for (const auto& r : row["rate"]) rate += r.get<int>();
    EXPECT_EQ(rate, 100);
  }
  EXPECT_EQ(cards, 239) << "cards from level 1 to 30";
}

// Checks three things about BattleStage: monster counts at chosen positions, the money reward at
// the start of each chapter, and where hidden stages hang. All of it rests on 20 numbered stages
// to a chapter.
TEST(ContentTables, StageCountsAndRewards) {
  // The vectors hold the first three monster counts at positions 1, 10 and 20 of the chapter.
  struct Counts {
    int chapter;
    std::vector<int> p1, p10, p20;
  };
  const Counts table[] = {
      {1, {6, 5, 5}, {7, 5, 5}, {9, 7, 7}},          {2, {9, 7, 7}, {11, 8, 8}, {13, 10, 10}},
      {5, {12, 9, 9}, {15, 11, 11}, {18, 13, 13}},   {7, {15, 11, 11}, {18, 14, 14}, {22, 17, 17}},
      {9, {18, 14, 14}, {22, 16, 16}, {26, 20, 20}}, {14, {27, 20, 20}, {33, 25, 25}, {40, 30, 30}}};
  for (const auto& c : table) {
    // Number of the last stage before the chapter. Chapter 5 gives 80, so positions 1, 10 and 20
    // are stages 81, 90 and 100.
    const int base = 20 * (c.chapter - 1);
    for (const auto& [p, counts] : {std::pair{1, c.p1}, std::pair{10, c.p10}, std::pair{20, c.p20}}) {
      // A copy on purpose: the erase below would otherwise alter the table row itself.
      auto shown = RowByPair("BattleStage", "stage_num", base + p, "stage_sub", -1)["appear_value"];
      // Keeps the first three entries, because a stage may list more, as the tutorial boss stage
      // does with its five. The list must have at least three, or begin() + 3 would lie past its
      // end.
      shown.erase(shown.begin() + 3, shown.end());
      EXPECT_EQ(shown, json(counts)) << "chapter " << c.chapter << " position " << p;
    }
  }
  // First-clear money by chapter, with chapter c at index c - 1. These rewards are plain numbers
  // in the table, and even the largest, 8379000, is far inside 32 bits.
  const std::vector<int> money = {900,     42180,   64380,   181440,  211680,  474700,  525200,
                                  1088640, 1146960, 2252460, 2325120, 4387680, 4520640, 8379000};
  for (int c = 1; c <= 14; ++c) {
    // The first stage of the chapter: 1 for chapter 1, 21 for chapter 2, 261 for chapter 14. Type,
    // idx and value are read at index 0 together, so the money has to stay the first reward in all
    // three lists.
    const auto& row = RowByPair("BattleStage", "stage_num", 20 * (c - 1) + 1, "stage_sub", -1);
    EXPECT_EQ(row["clear_reward_type"][0], 1);
    EXPECT_EQ(row["clear_reward_idx"][0], 1);
    EXPECT_EQ(row["clear_reward_value"][0], money[c - 1]) << c;
  }
  // Hidden stages hang on positions 8 and 18 of every chapter, never on stage 1.
  int hidden = 0;
  for (const auto& row : Rows("BattleStage")) {
    // A stage_sub of -1 marks an ordinary stage, tutorial stages included. The rest are hidden
    // stages.
    if (row["stage_sub"] == -1) continue;
    ++hidden;
    const int n = row["stage_num"];
    // The remainder gives the position within the chapter: stage 28 is position 8 of chapter 2 and
    // 38 is position 18.
    EXPECT_TRUE(n % 20 == 8 || n % 20 == 18) << n;
    // Hidden stages under one number must form a chain without gaps. Sub 3 needs a row with sub 2,
    // and that one a row with sub 1, where the chain may begin.
    EXPECT_TRUE(
        RowByPair("BattleStage", "stage_num", n, "stage_sub", row["stage_sub"].get<int>() - 1).is_object() ||
        row["stage_sub"] == 1);
  }
  // Ties in with the 324 rows expected by RowCountsOfThePlan: 14 chapters of 20 stages make 280,
  // plus 42 hidden and 2 tutorial stages.
  EXPECT_EQ(hidden, 42);
}

// The quests run in blocks of 12, one block per era. The fourth and the last quest of each block
// are pinned, so inserting a quest anywhere moves the later ones and breaks the test.
TEST(ContentTables, QuestChainAnchors) {
  const std::vector<std::string> money = {"2700",    "130000",  "540000",   "1400000",
                                          "3300000", "6800000", "13000000", "25000000"};
  for (int e = 1; e <= 8; ++e) {
    // Era 1 gives order 4, era 2 gives 16 and era 8 gives 88. The expected amounts are strings, as
    // quest_value is a text column.
    const auto& row = RowById("Quest", "quest_order", 12 * (e - 1) + 4);
    EXPECT_EQ(row["quest_type"], 11);
    EXPECT_EQ(row["quest_value"], money[e - 1]) << e;
    // The block ends at 12, 24 and so on up to 96. For the first four eras the closing quest has
    // its own type, 1001 to 1004; from era 5 on it is type 16.
    const auto& last = RowById("Quest", "quest_order", 12 * e);
    EXPECT_EQ(last["quest_type"], e <= 4 ? 1000 + e : 16) << e;
  }
  // A quest without a QuestBasic row would have no title or description key, since those columns
  // belong to that table.
  for (const auto& quest : Rows("Quest"))
    EXPECT_TRUE(RowById("QuestBasic", "idx", quest["quest_type"].get<int>()).is_object())
        << quest["quest_type"];
}

}  // namespace
