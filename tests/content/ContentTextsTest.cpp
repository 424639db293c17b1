// The English texts: every key a table or screen names has a row, and every formatted text uses
// exactly the placeholders its callers pass.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ContentFiles.h"

using content_test::English;
using content_test::Placeholders;
using content_test::Rows;
using content_test::Table;

namespace {

// Reads the Localize rows directly instead of going through English, so that it sees all four
// language columns and can notice a repeated key.
TEST(ContentTexts, EveryRowHasEnglishAndATextInEveryOtherLanguage) {
  std::set<std::string> keys;
  for (const auto& row : Rows("Localize")) {
    const auto key = row.value("idx", "");
    // The key is added to the set as part of the check, so the set's size at the end is the number
    // of different keys.
    EXPECT_TRUE(keys.insert(key).second) << "repeated " << key;
    // The default "" makes an absent column look the same as an empty one, so a single check
    // refuses both.
    EXPECT_FALSE(row.value("en", "").empty()) << key;
    // An absent column would show English; an explicit "" would blank the text.
    for (const char* lang : {"ko", "ja", "tw"})
      EXPECT_FALSE(row.value(lang, "").empty()) << key << " " << lang;
  }
  // A lower bound and not an exact count, so texts can be added without touching this test. It
  // still fails if the table is empty or cut short, when the loop above would have little or
  // nothing to complain about.
  EXPECT_GT(keys.size(), 400u);
}

// The listed cells hold text keys, not texts. Each is passed to English, and an empty answer means
// the player would have nothing to read. A new column that holds keys is covered only once it is
// added to this list.
TEST(ContentTexts, KeysNamedByTableColumnsExist) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> columns = {
      {"Era", {"name", "short_name"}},
      {"EraItem", {"name"}},
      {"Currency", {"name", "desc"}},
      {"Item", {"name", "desc"}},
      {"LocalPush", {"title", "desc"}},
      {"HeroBasic", {"name"}},
      {"HeroSkill", {"title", "desc"}},
      {"Ability", {"name", "desc"}},
      {"BattleChapter", {"name"}},
      {"SubjugationChapter", {"name"}},
      {"SubjugationBuff", {"desc"}},
      {"QuestBasic", {"title", "desc"}},
      {"QuestDaily", {"title"}},
      {"AchievementType", {"type_name"}},
      {"ShopPackage", {"name", "desc"}},
      {"ShopHeroGacha", {"name"}},
      {"ShopPiggybank", {"name", "desc"}},
      {"ShopQuestPass", {"name", "desc"}},
      {"ShopVip", {"name"}}};
  // Three levels deep: table, row, column. The cell must be a string, since get throws on other
  // kinds. The message prints table, column and the key itself, which is enough to find the row.
  for (const auto& [table, names] : columns) {
    for (const auto& row : Rows(table)) {
      for (const auto& column : names)
        EXPECT_FALSE(English(row[column].get<std::string>()).empty())
            << table << "." << column << " " << row[column];
    }
  }
  // Handled apart from the list above because dialog holds an array of keys and not a single one.
  // The era check that follows takes its number from the table: with 8 rows it asks for
  // "str_era_name_9", so adding an era calls for one more name as well.
  for (const auto& hero : Rows("HeroBasic"))
    for (const auto& key : hero["dialog"]) EXPECT_FALSE(English(key.get<std::string>()).empty()) << key;
  // The era after the last one is named too.
  EXPECT_FALSE(English("str_era_name_" + std::to_string(Rows("Era").size() + 1)).empty());
}

// A text and the code that fills it have to agree on the number of values. A placeholder too many
// has nothing to fill it, and one too few silently drops a value. Placeholders returns the
// distinct ones in ascending order, so a translator may move or repeat them freely as long as the
// same set is used.
TEST(ContentTexts, PlaceholdersMatchWhatTheCallersPass) {
  // key, placeholders the text must use
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"str_confirm", ""},
      {"str_hero_appear", "{0}"},
      {"str_era_start_toast", "{0}"},
      {"str_lv2", "{0}"},
      {"str_era_condition_item", "{0}{1}{2}"},
      {"str_era_condition_level", "{0}{1}{2}"},
      {"str_era_condition_quest", "{0}{1}{2}"},
      {"str_data_save_confirm", "{0}"},
      {"str_data_load_confirm", "{0}"},
      {"str_farm_era_bonus", "{0}"},
      {"str_recurrection_notice", "{0}"},
      {"str_chapter_clear", "{0}"},
      {"str_subjugation_skip_warining_3", "{0}"},
      {"str_subjugation_skip_warining_1", ""},
      {"str_confirmation_gacha_notice", "{0}{1}"},
      {"str_hero_skill_unlock", "{0}{1}"},
      {"str_remaining_time", "{0}"},
      {"str_outgame_hour", "{0}"},
      {"str_achievement_type_1", "{0}{1}"},
      {"str_achievement_type_19", "{0}"},
      {"str_item_desc_301", "{0}"},
      {"str_item_desc_401", "{0}"},
      {"str_item_desc_1", ""},
      {"str_subjugation_buff_desc_1_4", "{0}{1}"},
      {"str_subjugation_buff_desc_2_4", "{0}{1}"},
      {"str_daily_dungeon_additional_entry_desc", "{0}"},
      {"str_ability_desc_701", "{0}{1}"},
      {"str_ability_desc_10001", "{0}"},
      {"str_ability_desc_901", ""}};
  // Keys expected to have no placeholders, such as "str_confirm", are listed with "". That catches
  // a placeholder added to a text which is shown as it stands.
  for (const auto& [key, expected] : cases) {
    // Must come before the comparison. A missing text has no placeholders either, so a key with
    // the expected value "" would pass although it has no row.
    ASSERT_FALSE(English(key).empty()) << key;
    EXPECT_EQ(Placeholders(English(key)), expected) << key << ": " << English(key);
  }
  // Table texts: skill descriptions take the value, ability descriptions follow their key's format.
  for (const auto& skill : Rows("HeroSkill")) EXPECT_EQ(Placeholders(English(skill["desc"])), "{0}");
  // Numbers of the ability descriptions that take two values. A description whose number is not
  // listed here is expected to take none, apart from 10001 and 10002, so a new ability with values
  // has to be entered.
  const std::set<int> twoArgs = {101, 201, 301, 601, 701, 801, 1001, 2001};
  // Goes through the table instead of a fixed list, so the description of a new ability is checked
  // too.
  for (const auto& ability : Rows("Ability")) {
    const auto key = ability["desc"].get<std::string>();
    // Cuts off the common beginning by its length and reads the rest as a number:
    // "str_ability_desc_701" gives 701. The key must have that beginning followed by digits, as
    // stoi throws when it finds no number.
    const int id = std::stoi(key.substr(std::string("str_ability_desc_").size()));
    // Picks the expected set by number: 701 gives "{0}{1}", 10001 gives "{0}" and 901 gives "".
    // The same three keys appear in the fixed list above, so both places must change if one of
    // these formats does.
    const std::string expected = twoArgs.count(id) ? "{0}{1}" : (id == 10001 || id == 10002 ? "{0}" : "");
    EXPECT_EQ(Placeholders(English(key)), expected) << key;
  }
}

// Covers keys that no table column leads to, or that code also asks for by name. The compiler
// can't notice when such a string and the Localize table drift apart, so the list has to follow
// the screens: a key used in new code belongs here as well.
TEST(ContentTexts, EveryScreenKeyHasEnglish) {
  // Keys the screens and systems ask for by name, plus the families they build from patterns.
  const std::vector<std::string> keys = {"str_ability_desc_10001",
                                         "str_ability_desc_10002",
                                         "str_ability_desc_1001",
                                         "str_ability_desc_101",
                                         "str_ability_desc_2001",
                                         "str_ability_desc_201",
                                         "str_ability_desc_301",
                                         "str_ability_desc_601",
                                         "str_ability_desc_701",
                                         "str_ability_desc_801",
                                         "str_achievement_max",
                                         "str_appear",
                                         "str_atk",
                                         "str_atk_up",
                                         "str_auto_battle_cancel",
                                         "str_barracks_one_product",
                                         "str_barracks_open_toast",
                                         "str_battle_auto_toast_all",
                                         "str_battle_enter_desc_1",
                                         "str_battle_enter_desc_2",
                                         "str_battle_enter_desc_3",
                                         "str_battle_lose_btn",
                                         "str_battle_lose_desc_1",
                                         "str_battle_lose_desc_2",
                                         "str_battle_lose_desc_3",
                                         "str_battle_lose_desc_4",
                                         "str_battle_lose_desc_5",
                                         "str_battle_lose_gemconfirm",
                                         "str_battle_popup_btn_runaway",
                                         "str_battle_popup_btn_stay",
                                         "str_battle_popup_fight",
                                         "str_battle_popup_runaway_desc_1",
                                         "str_battle_popup_warning",
                                         "str_booster_btn",
                                         "str_button_cancel",
                                         "str_button_update",
                                         "str_cancel",
                                         "str_chapter_13",
                                         "str_chapter_6",
                                         "str_chapter_clear",
                                         "str_confirm",
                                         "str_confirmation_gacha_notice",
                                         "str_confirmation_gacha_notice_next",
                                         "str_context_update",
                                         "str_cost_sale_rate_2",
                                         "str_currency_lack_title",
                                         "str_daily_dungeon_additional_entry_desc",
                                         "str_daily_dungeon_end",
                                         "str_daily_dungeon_exit_warning_desc",
                                         "str_daily_dungeon_exit_warning_name",
                                         "str_daily_dungeon_time_remaining",
                                         "str_daily_dungeon_training_time",
                                         "str_daily_dungeon_wave",
                                         "str_data_load_complete",
                                         "str_data_load_confirm",
                                         "str_data_no_data",
                                         "str_data_save_complete",
                                         "str_data_save_confirm",
                                         "str_data_title",
                                         "str_ear_upgrade_desc",
                                         "str_efficiency_notice",
                                         "str_era_benefit_1",
                                         "str_era_benefit_2",
                                         "str_era_benefit_3",
                                         "str_era_benefit_4",
                                         "str_era_benefit_6",
                                         "str_era_condition_item",
                                         "str_era_condition_level",
                                         "str_era_condition_quest",
                                         "str_era_firebuff",
                                         "str_era_short_name_2",
                                         "str_era_start",
                                         "str_era_start_toast",
                                         "str_error",
                                         "str_exit_game_desc",
                                         "str_exit_game_title",
                                         "str_farm_era_bonus",
                                         "str_farm_treasure_complete",
                                         "str_farm_treasure_reward_desc",
                                         "str_farm_treasure_start",
                                         "str_farm_up",
                                         "str_first_payment_tag",
                                         "str_free",
                                         "str_gacha_free_cooltime",
                                         "str_gacha_type_desc",
                                         "str_gold_lack_toast",
                                         "str_hero_appear",
                                         "str_hero_card_lack_title",
                                         "str_hero_empty_notice",
                                         "str_hero_foothold_open_notice",
                                         "str_hero_skill_unlock",
                                         "str_hidden_open_desc",
                                         "str_hidden_stage_title",
                                         "str_hp",
                                         "str_hp_up",
                                         "str_intro_skip_btn",
                                         "str_intro_skip_popup_desc",
                                         "str_item_name_401",
                                         "str_last_era_upgrade_toast",
                                         "str_limit",
                                         "str_lv1",
                                         "str_lv2",
                                         "str_manager_grade1",
                                         "str_manager_grade2",
                                         "str_manager_grade3",
                                         "str_manager_type1",
                                         "str_manager_type4",
                                         "str_max",
                                         "str_max_unit_toast",
                                         "str_next_era_getting_ready",
                                         "str_open",
                                         "str_outgame_hour",
                                         "str_outgame_min",
                                         "str_piggybank_notic_1",
                                         "str_piggybank_notic_2",
                                         "str_popup_desc_review",
                                         "str_popup_option_button_language",
                                         "str_popup_option_title",
                                         "str_profit_booster_desc",
                                         "str_profit_booster_title",
                                         "str_quest_all_clear",
                                         "str_quest_all_clear_2",
                                         "str_quest_basic_title_2",
                                         "str_quick_battle_main",
                                         "str_ready_1",
                                         "str_ready_boss",
                                         "str_ready_fire",
                                         "str_ready_hidden",
                                         "str_recurrection_notice",
                                         "str_remaining_time",
                                         "str_resurrection",
                                         "str_shop_daily_gold",
                                         "str_shortcut_failed",
                                         "str_skill_reset_popup_desc",
                                         "str_speed_booster_desc",
                                         "str_stage",
                                         "str_stage_all_clear",
                                         "str_stage_no_entry",
                                         "str_subjugation_area_lock",
                                         "str_subjugation_btn_3",
                                         "str_subjugation_enter_desc_2",
                                         "str_subjugation_next_era",
                                         "str_subjugation_open_notice",
                                         "str_title_popup_load",
                                         "str_title_popup_save",
                                         "str_title_update",
                                         "str_toast_no_ads",
                                         "str_tutorial_conversation_1",
                                         "str_tutorial_conversation_2",
                                         "str_tutorial_conversation_3",
                                         "str_tutorial_conversation_4",
                                         "str_tutorial_conversation_5",
                                         "str_upgrade_count"};
  // EXPECT keeps the loop going, so one run names all the missing keys. Only the presence of a
  // text is checked here; its placeholders are the concern of PlaceholdersMatchWhatTheCallersPass.
  for (const auto& key : keys) EXPECT_FALSE(English(key).empty()) << key;
  // Families whose keys end in a running number from 1 to 3. Their full names are put together
  // from a prefix and a number, so a search for "str_hero_grade_2", for example, may not find the
  // place that uses it.
  for (int i = 1; i <= 3; ++i) {
    // BarracksBasic has three rows, and the titles are numbered 1 to 3 to match. A fourth barracks
    // would mean raising the limit of this loop.
    EXPECT_FALSE(English("str_barracks_title_" + std::to_string(i)).empty()) << i;
    // The grades found in HeroBasic are exactly 1, 2 and 3, so each has a name here.
    EXPECT_FALSE(English("str_hero_grade_" + std::to_string(i)).empty()) << i;
    // The prefix contains "warining", and the keys in the table are spelled the same way. Both
    // sides must keep it, or the lookup comes back empty.
    EXPECT_FALSE(English("str_subjugation_skip_warining_" + std::to_string(i)).empty()) << i;
    // The message prints just the number, but GoogleTest also shows the failing expression with
    // its prefix, which tells the four families apart.
    EXPECT_FALSE(English("str_achievement_group_name_" + std::to_string(i)).empty()) << i;
  }
  // Written as a list because 999 stands apart from the run 1 to 6, so a counting loop would not
  // reach it.
  for (int p : {1, 2, 3, 4, 5, 6, 999})
    EXPECT_FALSE(English("str_subjugation_buff_property_type_" + std::to_string(p)).empty()) << p;
}

// Tests the helper that the placeholder checks above depend on, with fixed strings instead of
// table texts. If this test fails together with PlaceholdersMatchWhatTheCallersPass, look at the
// scanner before changing any text.
TEST(ContentTexts, PlaceholderScanner) {
  EXPECT_EQ(Placeholders("plain"), "");
  // Shows two rules at once: the result is in ascending order although {1} comes first in the
  // text, and the format part ":N0" is dropped, so callers compare numbers of arguments and not
  // their formatting.
  EXPECT_EQ(Placeholders("{1} and {0:N0}"), "{0}{1}");
  // Doubled braces stand for literal ones, so "{{0}}" asks for no value. A plain search for "{0}"
  // would find one inside it.
  EXPECT_EQ(Placeholders("{{0}} is literal"), "");
  // The format part may contain spaces and a further colon, as in "HH:mm", and still ends at the
  // closing brace. The second {0} adds nothing, since each placeholder is reported once.
  EXPECT_EQ(Placeholders("{0:yyyy-MM-dd HH:mm} {0}"), "{0}");
}

// Compares whole texts, so a space at the end counts. An editor or export step that trims cells
// would leave these texts looking right in the table, yet whatever is placed after them would run
// straight on.
TEST(ContentTexts, TrailingSpacesAreKept) {
  EXPECT_EQ(English("str_farm_era_bonus"), "{0} bonus ");
  EXPECT_EQ(English("str_outgame_hour"), "{0}h ");
}

}  // namespace
