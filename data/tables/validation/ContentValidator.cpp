/*
 * Gathers content problems into one list of findings and holds the value rules of the tuning keys.
 * Validate reads the registries first, runs the checks over a shared context and ends with
 * CheckDefine. CheckDefine and RestoreBrokenDefines both build their rules with DefineRules and
 * test them through Broken, so reporting and restoring judge a value alike: the first writes
 * findings, the second puts table values back into the Define rows. Log is a separate step that
 * the caller runs.
 */
#include "data/tables/validation/ContentValidator.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

#include "data/tables/Define.h"
#include "data/tables/DefineKeys.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/Tables.h"
#include "data/tables/validation/RegistryIndex.h"
#include "data/tables/validation/ValidationContext.h"
#include "engine/platform/Debug.h"

namespace Kestovar {

namespace {

using Values = std::map<std::string, int64_t, std::less<>>;

// One rule over tuning values; `keys` are the values it reads, the first names the finding.
struct DefineRule {
  std::vector<std::string_view> keys;
  std::string message;
  // Gets the values in the order of keys. Broken calls it only when every key has a value, so a
  // rule may index v[0] and v[1] without a size check.
  std::function<bool(const std::vector<int64_t>&)> holds;
};

std::vector<DefineRule> DefineRules(const Tables* tables) {
  std::vector<DefineRule> rules;
  auto positive = [&](std::string_view key, std::string why) {
    rules.push_back({{key}, "must be above 0 (" + why + ")", [](const auto& v) { return v[0] > 0; }});
  };
  positive("barracks_production_cost_divide", "it divides every unit price");
  positive("offline_max_time", "it divides the offline earnings");
  positive("hero_hp_recovery_defult_time", "it divides the recovery price");
  positive("speed_booster_increment_value", "it divides the farm times");
  positive("b_grade_skill_rune_max_value", "it divides the skill reset price");
  positive("a_grade_skill_rune_max_value", "it divides the skill reset price");
  positive("s_grade_skill_rune_max_value", "it divides the skill reset price");
  for (std::string_view key : {"hero_gacha_normal_free_cooltime", "hero_gacha_special_free_cooltime", "rabit_cooltime",
                               "shop_daily_goods_ad_cooltime", "damage_decre_cooltime", "farm_treasure_time",
                               "daily_dungeon_admission_time"}) {
    positive(key, "a waiting time of 0 repeats at once");
  }
  // The comparison is strict: a minimum equal to its maximum breaks the rule too. The finding is
  // filed under the low key, so the message has to name the high one.
  auto below = [&](std::string_view low, std::string_view high) {
    rules.push_back({{low, high}, "must be below " + std::string(high) + " (an empty range)",
                     [](const auto& v) { return v[0] < v[1]; }});
  };
  below("farm_treasure_min_value", "farm_treasure_max_value");
  below("rabit_gem_min_value", "rabit_gem_max_value");
  below("offline_min_time", "offline_max_time");
  rules.push_back({{"farm_finding_noraml_gem_value", "farm_finding_ad_gem_value"},
                   "must differ from farm_finding_ad_gem_value (the bubble's kind is told by its amount)",
                   [](const auto& v) { return v[0] != v[1]; }});
  rules.push_back({{"subjugation_produce_unit_max_vlaue"}, "must be at least 6",
                   [](const auto& v) { return v[0] >= 6; }});
  rules.push_back({{"farm_treasure_currency_idx"}, "must be a currency 1 to 4",
                   [](const auto& v) { return v[0] >= 1 && v[0] <= 4; }});
  rules.push_back({{"upgrade_default_value"}, "must be at least 1", [](const auto& v) { return v[0] >= 1; }});
  for (std::string_view key : {"melee_unit_sp_value", "stage_continue_start_hp", "battle_stage_warning_value",
                               "subjugation_clearing_sp_rate", "adfly_apear_condition"}) {
    rules.push_back({{key}, "is a percentage of a whole: 0 to 100",
                     [](const auto& v) { return v[0] >= 0 && v[0] <= 100; }});
  }
  if (tables) {
    auto heroes = tables->GetTable<HeroBasic>();
    // The table is captured by value, so the rule shares its ownership and stays usable after this
    // function returns. The range test must precede the cast: 4294967297 would otherwise narrow to
    // 1 and could match a real row. Without a HeroBasic table no id passes.
    auto isHero = [heroes](int64_t id) {
      return heroes && id >= INT32_MIN && id <= INT32_MAX && heroes->GetData(int32_t(id)) != nullptr;
    };
    for (std::string_view key : {"first_special_draw_hero_idx", "second_special_draw_hero_idx"}) {
      rules.push_back({{key}, "must name a HeroBasic row", [isHero](const auto& v) { return isHero(v[0]); }});
    }
    rules.push_back({{"first_normal_draw_hero_idx"}, "must name a HeroBasic row or be negative",
                     [isHero](const auto& v) { return v[0] < 0 || isHero(v[0]); }});
  }
  return rules;
}

Values ValuesOf(const Define& define) {
  Values values;
  for (const auto& row : define.DataList()) {
    if (row) values.emplace(row->idx(), row->value());  // the first row of a key is the one read
  }
  return values;
}

// The rules broken by the values, each with the values it read.
std::vector<const DefineRule*> Broken(const std::vector<DefineRule>& rules, const Values& values) {
  // The result points into rules, so the caller must keep that vector alive and unchanged while
  // using it.
  std::vector<const DefineRule*> broken;
  for (const auto& rule : rules) {
    std::vector<int64_t> read;
    for (auto key : rule.keys) {
      auto it = values.find(key);
      // A missing key leaves read shorter than keys, and the size test below then passes over the
      // rule, so an absent value is not judged as if it were 0.
      if (it == values.end()) break;
      read.push_back(it->second);
    }
    if (read.size() == rule.keys.size() && !rule.holds(read)) broken.push_back(&rule);
  }
  return broken;
}

}  // namespace

// Looks for absent keys first, then tests values. A required key without a row is an error, an
// optional one a warning, and the rules that read either are skipped.
std::vector<ContentFinding> ContentValidator::CheckDefine(const Define& define, const Tables* tables) {
  std::vector<ContentFinding> findings;
  const Values values = ValuesOf(define);
  for (auto key : DefineKeys::Required()) {
    if (!values.count(key)) {
      findings.push_back({ContentFinding::Level::Error, "Define", std::string(key), "value", "required key has no row"});
    }
  }
  for (auto key : DefineKeys::Optional()) {
    if (!values.count(key)) {
      findings.push_back({ContentFinding::Level::Warning, "Define", std::string(key), "value",
                          "no row; its readers keep their own setting"});
    }
  }
  const auto rules = DefineRules(tables);
  for (const DefineRule* rule : Broken(rules, values)) {
    std::string read;
    // The find cannot miss, since Broken returns only rules with all their values present. With
    // offline_min_time and offline_max_time both 60, the finding sits at
    // Define[offline_min_time].value and ends in "it is 60, 60".
    for (auto key : rule->keys) read += (read.empty() ? "" : ", ") + std::to_string(values.find(key)->second);
    findings.push_back({ContentFinding::Level::Error, "Define", std::string(rule->keys[0]), "value",
                        rule->message + "; it is " + read});
  }
  return findings;
}

// Tests the rules once, on the values as they stand before any row is changed, then resets the
// keys of each broken rule. A range goes back as a pair, as either end may be the wrong one.
int ContentValidator::RestoreBrokenDefines(Define& define,
                                           const std::vector<std::pair<std::string, int64_t>>& tableValues,
                                           const Tables* tables) {
  const auto rules = DefineRules(tables);
  Values before(tableValues.begin(), tableValues.end());
  int restored = 0;
  for (const DefineRule* rule : Broken(rules, ValuesOf(define))) {
    for (auto key : rule->keys) {
      auto row = define.GetData(std::string(key));
      auto old = before.find(key);
      // An equal value needs no write, which also keeps the count right when rules share a key:
      // offline_max_time at 0 with offline_min_time at 10 breaks two rules; the first resets
      // offline_max_time, and the second finds it equal and passes on.
      if (!row || old == before.end() || row->value() == old->second) continue;
      engine::Debug::LogWarning("content: Define[" + std::string(key) + "].value: the remote value " +
                                std::to_string(row->value()) + " " + rule->message + "; the table value " +
                                std::to_string(old->second) + " is kept");
      row->value(int32_t(old->second));
      ++restored;
    }
  }
  return restored;
}

std::vector<ContentFinding> ContentValidator::Validate(const Tables& tables,
                                                       const std::string& registryFolder,
                                                       const GlyphFont* font) {
  std::vector<ContentFinding> findings;
  // Runs before the checks, which need the index, and appends its own findings, so registry
  // problems head the list.
  const RegistryIndex registries = RegistryIndex::Load(registryFolder, findings);
  ValidationContext context(tables, registries, findings, font);
  validation::CheckKeysAndLists(context);
  validation::CheckRewards(context);
  validation::CheckVillage(context);
  validation::CheckHeroes(context);
  validation::CheckBattle(context);
  validation::CheckQuestsAndShop(context);
  validation::CheckTexts(context);
  validation::CheckRegistries(context);
  validation::CheckPictures(context);
  if (auto define = tables.GetTable<Define>()) {
    auto defineFindings = CheckDefine(*define, &tables);
    findings.insert(findings.end(), defineFindings.begin(), defineFindings.end());
  }
  return findings;
}

int ContentValidator::Log(const std::vector<ContentFinding>& findings) {
  int errors = 0;
  for (const auto& finding : findings) {
    if (finding.level == ContentFinding::Level::Error) {
      engine::Debug::LogError(finding.Text());
      ++errors;
    } else {
      engine::Debug::LogWarning(finding.Text());
    }
  }
  return errors;
}

}  // namespace Kestovar
