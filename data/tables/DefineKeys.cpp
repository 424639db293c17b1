/*
 * Holds the lists of tuning keys that readers expect and repairs a Define table that lacks some of
 * them. CheckRequired compares the table with Required, logs every gap and appends a zero row for
 * it, then reloads the table so that the new rows can be found. Optional plays no part in that
 * check. The repair has to run before the first reader of a required key.
 */
#include "data/tables/DefineKeys.h"

#include <unordered_set>

#include "data/tables/Define.h"
#include "engine/platform/Debug.h"

namespace Kestovar {

// Entries are compared character for character with the idx of the rows, so a spelling here can
// change only together with the table's. Otherwise the key counts as missing and readers get 0.
const std::vector<std::string_view>& DefineKeys::Required() {
  static const std::vector<std::string_view> keys = {
      "barracks_production_cost_divide",
      "sp_correction_value",
      "melee_unit_sp_value",
      "offline_max_time",
      "offline_min_time",
      "force_update_version",
      "upgrade_default_value",
      "hero_hp_recovery_defult_time",
      "hero_gacha_normal_free_cooltime",
      "hero_gacha_special_free_cooltime",
      "farm_treasure_time",
      "daily_dungeon_admission_time",
      "daily_dungeon_additional_admission_time",
      "subjugation_produce_unit_max_vlaue",
      "dialog_time",
      "farm_gathering_time",
      "farm_moving_time",
      "speed_booster_increment_value",
      "profit_booster_increment_value",
      "farm_finding_noraml_gem_value",
      "farm_finding_ad_gem_value",
      "farm_finding_noraml_delay_time",
      "farm_finding_ad_delay_time",
      "farm_finding_ad_hold_time",
      "farm_treasure_unit_value",
      "farm_treasure_min_value",
      "farm_treasure_max_value",
      "farm_treasure_currency_idx",
      "last_era_torches_max_value",
      "rabit_cooltime",
      "rabit_gem_min_value",
      "rabit_gem_max_value",
      "rabit_gem_maintain_time",
      "default_gold",
      "default_energe",
      "default_gem",
      "booster_max_limit_time",
      "booster_increment_time",
      "damage_decre",
      "damage_decre_cooltime",
      "damage_decre_maintain_time",
      "stage_continue_start_hp",
      "daily_dungeon_hero_regen_time",
      "battle_stage_warning_value",
      "stage_continue_gem_value",
      "auto_battle_count_down",
      "subjugation_clearing_sp_rate",
      "subjugation_revival_a_hero_gem_cost",
      "subjugation_revival_s_hero_gem_cost",
      "first_normal_draw_hero_idx",
      "first_special_draw_hero_idx",
      "second_special_draw_hero_idx",
      "hero_gem_value_b",
      "hero_gem_value_a",
      "hero_gem_value_s",
      "hero_hp_recovery_gem_max_cost",
      "hero_hp_time_recovery_gem_min_cost",
      "hero_upgrade_reset_gem_value",
      "hero_upgrade_reset_gem_value_a",
      "hero_upgrade_reset_gem_value_s",
      "skill_reset_gem_min_value",
      "skill_reset_gem_max_value",
      "b_grade_skill_rune_max_value",
      "a_grade_skill_rune_max_value",
      "s_grade_skill_rune_max_value",
      "shop_daily_goods_ad_views",
      "shop_daily_goods_ad_cooltime",
      "adfly_apear_condition",
      "showup_time",
      "flying_time",
      "reward_gold_value",
  };
  return keys;
}

// CheckRequired must not fill these in: a zero row would look like a real setting and displace the
// reader's own fallback.
const std::vector<std::string_view>& DefineKeys::Optional() {
  static const std::vector<std::string_view> keys = {"tutorial_mask", "event_gacha_tutorial_machine_time"};
  return keys;
}

// Only the presence of a row counts, not its value, so a row that already holds 0 is not reported.
// When nothing is missing the table is left untouched.
int DefineKeys::CheckRequired(Define& define) {
  std::unordered_set<std::string_view> present;
  for (const auto& row : define.DataList()) {
    if (row) present.insert(row->idx());
  }
  std::vector<std::string_view> missing;
  for (std::string_view key : Required()) {
    if (!present.count(key)) missing.push_back(key);
  }
  if (missing.empty()) return 0;

  // Readers use these values without a fallback: a row of 0 keeps them from reading none.
  auto rows = define.DataList();
  // Rows and keys are copied, extended by one entry each per missing key, and written back
  // together, so the two lists grow in step and in the order of Required.
  auto keys = define.FirstKey();
  for (std::string_view key : missing) {
    engine::Debug::LogError("content: Define[" + std::string(key) + "]: required key has no row; it reads 0");
    auto row = std::make_shared<DefineData>();
    row->idx(std::string(key));
    row->value(0);
    rows.push_back(std::move(row));
    keys.emplace_back(key);
  }
  define.DataList(std::move(rows));
  define.FirstKey(std::move(keys));
  // Load comes after both lists are in place because it builds the lookups from them; without it
  // the added rows would sit in the list but lookups by key would not know them.
  define.Load();
  return int(missing.size());
}

}  // namespace Kestovar
