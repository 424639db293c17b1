// The four registries and the build settings: every sprite, clip, colour and sound the tables or
// screens ask for exists, and no secret is shipped.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ContentFiles.h"

using content_test::BuildSettings;
using content_test::Registry;
using content_test::Rows;
using nlohmann::json;

namespace {

// Repeats collapse in the set, so callers find duplicates by comparing its size with the size of
// the list. An entry without the member counts as an empty name.
std::set<std::string> Names(const json& list, const char* member) {
  std::set<std::string> out;
  for (const auto& entry : list) out.insert(entry.value(member, ""));
  return out;
}

// Accepts "#" followed by six or eight hex digits, so "#FF8800" (7 characters) and "#FF8800CC" (9)
// pass, while "#F80" and "FF8800" do not. The size test comes first, which makes reading text[0]
// valid for an empty text.
bool IsColour(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  return text.find_first_not_of("0123456789ABCDEFabcdef", 1) == std::string::npos;
}

TEST(ContentRegistries, ConfigHasTheFourteenAtlasesWithUniqueValidSprites) {
  const auto& atlases = Registry("Config")["atlases"];
  const std::set<std::string> expected = {
      "managerAtlas",  "DynamicAtlas", "DynamicShopAtlas", "CommonAtlas", "UnitBodyAtlas",
      "UnitFaceAtlas", "EmblemAtlas",  "FarmAtlas",        "TotemAtlas",  "IngamePopupBgAtlas",
      "HeroCardAtlas", "IngameAtlas",  "SkillAtlas",       "MapAtlas"};
  std::set<std::string> present;
  for (const auto& [name, sprites] : atlases.items()) {
    present.insert(name);
    // Fewer distinct names than sprites means that a name occurs twice.
    EXPECT_EQ(Names(sprites, "name").size(), sprites.size()) << "repeated sprite in " << name;
    for (const auto& s : sprites) {
      EXPECT_TRUE(IsColour(s.value("color", ""))) << s.dump();
      // Ends the test unless there are exactly two numbers, because the next lines index both.
      ASSERT_EQ(s["size"].size(), 2u);
      EXPECT_GT(s["size"][0].get<int>(), 0);
      EXPECT_GT(s["size"][1].get<int>(), 0);
    }
  }
  // Comparing whole sets fails on an extra atlas as well as a missing one, so adding an atlas
  // means extending the list above.
  EXPECT_EQ(present, expected);
}

TEST(ContentRegistries, SpritesNamedByTablesAreInTheirAtlas) {
  const auto& atlases = Registry("Config")["atlases"];
  // Each entry is a table, a column of it and the atlas that must hold every sprite named in that
  // column. A new icon column is covered by adding one entry.
  const std::vector<std::tuple<std::string, std::string, std::string>> columns = {
      {"BarracksBasic", "barracks_icon", "DynamicAtlas"},
      {"BarracksUnit", "unit_icon", "UnitBodyAtlas"},
      {"BarracksUnit", "face_icon", "UnitFaceAtlas"},
      {"HeroBasic", "icon", "UnitBodyAtlas"},
      {"HeroBasic", "prefab", "UnitBodyAtlas"},
      {"HeroBasic", "face_icon", "UnitFaceAtlas"},
      {"HeroBasic", "shop_icon", "HeroCardAtlas"},
      {"BattleMonster", "icon", "UnitBodyAtlas"},
      {"BattleMonster", "face_icon", "UnitFaceAtlas"},
      {"Currency", "icon", "DynamicAtlas"},
      {"Item", "icon", "DynamicAtlas"},
      {"EraItem", "icon", "DynamicAtlas"},
      {"Era", "icon", "EmblemAtlas"},
      {"BattleChapter", "prefab_chapeter_map", "MapAtlas"},
      {"SubjugationChapter", "island_img", "MapAtlas"},
      {"HeroSkill", "icon", "SkillAtlas"},
      {"Ability", "icon", "SkillAtlas"},
      {"SubjugationBuffIcon", "icon", "SkillAtlas"},
      {"ShopCurrency", "icon", "DynamicShopAtlas"},
      {"ShopPackage", "goods_img", "DynamicShopAtlas"},
      {"QuestBasic", "icon", "DynamicAtlas"}};
  for (const auto& [table, column, atlas] : columns) {
    // Built once for each entry and then used for all rows of the table.
    const auto names = Names(atlases[atlas], "name");
    for (const auto& row : Rows(table))
      EXPECT_TRUE(names.count(row[column].get<std::string>()))
          << table << "." << column << " " << row[column];
  }
  // Achievement icons are formats of the target index.
  const auto dynamic = Names(atlases["DynamicAtlas"], "name");
  for (const auto& a : Rows("Achievement")) {
    std::string icon;
    // Finds the type row for this achievement. With no match `icon` stays empty and the
    // placeholder check below ends the test.
    for (const auto& t : Rows("AchievementType"))
      if (t["type_idx"] == a["achievement_type"]) icon = t["icon"];
    const auto at = icon.find("{0}");
    ASSERT_NE(at, std::string::npos);
    // Replaces the three characters of "{0}" with the target index, so a target of 7 puts "7" in
    // their place, without padding.
    icon.replace(at, 3, std::to_string(a["achievement_type_target_idx"].get<int>()));
    EXPECT_TRUE(dynamic.count(icon)) << icon;
  }
  const auto body = Names(atlases["UnitBodyAtlas"], "name");
  // Expects one miner sprite for each era, numbered from 1 and padded to two digits: with nine
  // eras, Unit_W_Miner_01 to Unit_W_Miner_09.
  for (int e = 1; e <= static_cast<int>(Rows("Era").size()); ++e) {
    char miner[32];
    std::snprintf(miner, sizeof miner, "Unit_W_Miner_%02d", e);
    EXPECT_TRUE(body.count(miner)) << miner;
  }
}

TEST(ContentRegistries, ColourKeysAreInBothListsOnce) {
  const auto& config = Registry("Config");
  const auto text = Names(config["TextColorDefines"], "key_string");
  const auto image = Names(config["ImageColorDefines"], "key_string");
  EXPECT_EQ(text.size(), config["TextColorDefines"].size());
  // Equal sets mean that a key added to one list has to be added to the other.
  EXPECT_EQ(text, image);
  for (const char* key : {"SP_Plus", "ProgressFill_Max", "Default_Green", "EraBack01", "EraBack09",
                          "BarracksType_Defense", "Hero_Upgrade_Unique"})
    EXPECT_TRUE(text.count(key)) << key;
  for (const auto& c : config["TextColorDefines"]) EXPECT_TRUE(IsColour(c["color"])) << c.dump();
}

// Once a loop: the motion takes the place of the attack state's clip, and a fighter stays in that state
// while its target is in reach. A motion that ran once would leave it swinging at the air after its
// first blow, and no battle would ever end.
TEST(ContentRegistries, EveryAttackMotionStrikesOnceALoop) {
  // Indexes the clips by key, so each row below needs only a map lookup.
  std::map<std::string, json> clips;
  for (const auto& c : Registry("Animations")["AnimationDataList"]) clips[c["animationKey"]] = c;
  for (const char* table : {"BarracksUnit", "HeroBasic", "BattleMonster"}) {
    for (const auto& row : Rows(table)) {
      const auto motion = row["attack_motion"].get<std::string>();
      // Has to come before the clip is indexed, because operator[] on the map would insert a null
      // clip for an unknown key.
      ASSERT_TRUE(clips.count(motion)) << table << " " << motion;
      const auto& events = clips[motion]["events"];
      ASSERT_EQ(events.size(), 1u) << motion;
      EXPECT_EQ(events[0]["name"], "Attack");
      EXPECT_TRUE(clips[motion]["loop"].get<bool>()) << motion;
      // The strike must fall strictly before the end of the clip: with a length of 0.5, a time of
      // 0.5 already fails.
      EXPECT_LT(events[0]["time"].get<double>(), clips[motion]["length"].get<double>());
      const auto effect = row["effect_motion"].get<std::string>();
      // The effect is optional, but a named one needs a clip without events, so that the strike
      // comes from the attack motion alone.
      if (!effect.empty()) {
        EXPECT_TRUE(clips.count(effect) && clips[effect]["events"].empty()) << effect;
      }
      auto projectile = row["effect_projectile_motion"].get<std::string>();
      // A row without a projectile is complete at this point; the checks below would fail on an
      // empty text.
      if (projectile.empty()) continue;
      const auto at = projectile.find("{0}");
      ASSERT_NE(at, std::string::npos) << projectile;
      for (const char* part : {"Arrow", "Hit"}) {
        // Starts from a fresh copy for each part, because the replacement uses up the "{0}" and
        // `at` is an offset into the unchanged text.
        auto name = projectile;
        name.replace(at, 3, part);
        EXPECT_TRUE(clips.count(name) && clips[name]["events"].empty()) << name;
      }
    }
  }
}

TEST(ContentRegistries, SoundsAndMaterials) {
  const auto& sounds = Registry("SoundPlayer")["SoundDataList"];
  // An exact count, so adding or removing a sound means changing it here.
  EXPECT_EQ(sounds.size(), 47u);
  EXPECT_EQ(Names(sounds, "soundKey").size(), sounds.size());
  for (const auto& s : sounds) EXPECT_GT(s["length"].get<double>(), 0.0) << s.dump();
  // Keys are matched letter by letter, so these spellings have to equal those in the registry,
  // "effct" included.
  for (const char* key : {"bgm_vorel_main", "ui_vorel_basic_btn", "effect_vorel_battle_basic_attack",
                          "effct_vorel_battle_claw_1"})
    EXPECT_TRUE(Names(sounds, "soundKey").count(key)) << key;
  const auto& materials = Registry("Materials")["MaterialDataList"];
  const std::set<std::string> modes = {"multiply", "add", "flash", "grayscale"};
  // An exact set: both a missing and an additional material fail.
  EXPECT_EQ(Names(materials, "materialKey"),
            (std::set<std::string>{"effectLevelUp", "effectGetCash", "effectGetCashEvent", "hitMaterial",
                                   "GrayScaleFacility", "Ice", "Poisoning", "Burn"}));
  for (const auto& m : materials) {
    EXPECT_TRUE(modes.count(m["mode"])) << m.dump();
    EXPECT_TRUE(IsColour(m["tint"])) << m.dump();
  }
}

TEST(ContentRegistries, BuildSettingsHoldNoSecrets) {
  const auto& settings = BuildSettings();
  // Ends the test if the file is missing or does not parse, since value() throws on anything but
  // an object.
  ASSERT_TRUE(settings.is_object());
  EXPECT_FALSE(settings.value("storePageUrl", "").empty());
  // True only when the text begins with the scheme, not when it merely contains it.
  EXPECT_EQ(settings.value("storePageUrl", "").rfind("https://", 0), 0u);
  EXPECT_FALSE(settings.value("storeAppId", "").empty());
  EXPECT_FALSE(settings.value("version", "").empty());
  // The ad SDK key and the attribution developer key live in the untracked keys file only.
  EXPECT_FALSE(settings.contains("adSdkKey"));
  EXPECT_FALSE(settings.contains("attributionDevKey"));
}

}  // namespace
