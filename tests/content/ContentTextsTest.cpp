// The English texts: every key a table or screen names has a row, and every formatted text uses
// exactly the placeholders its callers pass.

#include "ContentFiles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

using content_test::English;
using content_test::Placeholders;
using content_test::Rows;
using content_test::Table;

namespace {

TEST(ContentTexts, EveryRowHasEnglishAndNoOtherLanguageIsFilledByHand) {
  std::set<std::string> keys;
  for (const auto& row : Rows("Localize")) {
    const auto key = row.value("idx", "");
    EXPECT_TRUE(keys.insert(key).second) << "repeated " << key;
    EXPECT_FALSE(row.value("en", "").empty()) << key;
    // The other columns fall back to English when absent; an explicit "" would blank the text.
    for (const char* lang : {"ko", "ja", "tw"}) EXPECT_FALSE(row.contains(lang)) << key << " " << lang;
  }
  EXPECT_GT(keys.size(), 400u);
}

TEST(ContentTexts, KeysNamedByTableColumnsExist) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> columns = {
      {"Era", {"name", "short_name"}}, {"EraItem", {"name"}}, {"Currency", {"name", "desc"}},
      {"Item", {"name", "desc"}}, {"LocalPush", {"title", "desc"}}, {"HeroBasic", {"name"}},
      {"HeroSkill", {"title", "desc"}}, {"Ability", {"name", "desc"}}, {"BattleChapter", {"name"}},
      {"SubjugationChapter", {"name"}}, {"SubjugationBuff", {"desc"}}, {"QuestBasic", {"title", "desc"}},
      {"QuestDaily", {"title"}}, {"AchievementType", {"type_name"}}, {"ShopPackage", {"name", "desc"}},
      {"ShopHeroGacha", {"name"}}, {"ShopPiggybank", {"name", "desc"}}, {"ShopQuestPass", {"name", "desc"}},
      {"ShopVip", {"name"}}};
  for (const auto& [table, names] : columns) {
    for (const auto& row : Rows(table)) {
      for (const auto& column : names) EXPECT_FALSE(English(row[column].get<std::string>()).empty())
          << table << "." << column << " " << row[column];
    }
  }
  for (const auto& hero : Rows("HeroBasic"))
    for (const auto& key : hero["dialog"]) EXPECT_FALSE(English(key.get<std::string>()).empty()) << key;
  // The era after the last one is named too.
  EXPECT_FALSE(English("str_era_name_" + std::to_string(Rows("Era").size() + 1)).empty());
}

TEST(ContentTexts, PlaceholdersMatchWhatTheCallersPass) {
  // key, placeholders the text must use
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"str_confirm", ""}, {"str_hero_appear", "{0}"}, {"str_era_start_toast", "{0}"},
      {"str_lv2", "{0}"}, {"str_era_condition_item", "{0}{1}{2}"}, {"str_era_condition_level", "{0}{1}{2}"},
      {"str_era_condition_quest", "{0}{1}{2}"}, {"str_data_save_confirm", "{0}"}, {"str_data_load_confirm", "{0}"},
      {"str_farm_era_bonus", "{0}"}, {"str_recurrection_notice", "{0}"}, {"str_chapter_clear", "{0}"},
      {"str_subjugation_skip_warining_3", "{0}"}, {"str_subjugation_skip_warining_1", ""},
      {"str_confirmation_gacha_notice", "{0}{1}"}, {"str_hero_skill_unlock", "{0}{1}"},
      {"str_remaining_time", "{0}"}, {"str_outgame_hour", "{0}"}, {"str_achievement_type_1", "{0}{1}"},
      {"str_achievement_type_19", "{0}"}, {"str_item_desc_301", "{0}"}, {"str_item_desc_401", "{0}"},
      {"str_item_desc_1", ""}, {"str_subjugation_buff_desc_1_4", "{0}{1}"},
      {"str_subjugation_buff_desc_2_4", "{0}{1}"}, {"str_daily_dungeon_additional_entry_desc", "{0}"},
      {"str_ability_desc_701", "{0}{1}"}, {"str_ability_desc_10001", "{0}"}, {"str_ability_desc_901", ""}};
  for (const auto& [key, expected] : cases) {
    ASSERT_FALSE(English(key).empty()) << key;
    EXPECT_EQ(Placeholders(English(key)), expected) << key << ": " << English(key);
  }
  // Table texts: skill descriptions take the value, ability descriptions follow their key's format.
  for (const auto& skill : Rows("HeroSkill")) EXPECT_EQ(Placeholders(English(skill["desc"])), "{0}");
  const std::set<int> twoArgs = {101, 201, 301, 601, 701, 801, 1001, 2001};
  for (const auto& ability : Rows("Ability")) {
    const auto key = ability["desc"].get<std::string>();
    const int id = std::stoi(key.substr(std::string("str_ability_desc_").size()));
    const std::string expected = twoArgs.count(id) ? "{0}{1}" : (id == 10001 || id == 10002 ? "{0}" : "");
    EXPECT_EQ(Placeholders(English(key)), expected) << key;
  }
}

TEST(ContentTexts, PlaceholderScanner) {
  EXPECT_EQ(Placeholders("plain"), "");
  EXPECT_EQ(Placeholders("{1} and {0:N0}"), "{0}{1}");
  EXPECT_EQ(Placeholders("{{0}} is literal"), "");
  EXPECT_EQ(Placeholders("{0:yyyy-MM-dd HH:mm} {0}"), "{0}");
}

TEST(ContentTexts, TrailingSpacesAreKept) {
  EXPECT_EQ(English("str_farm_era_bonus"), "{0} bonus ");
  EXPECT_EQ(English("str_outgame_hour"), "{0}h ");
}

}  // namespace
