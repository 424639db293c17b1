/*
 * Checks the lookup of colours and sprites by key, and the fallbacks when a key, an atlas entry or
 * a table row is absent. Most tests parse the shared JSON below and call Load before querying.
 * Colours that are not found come back white, while sprites come back null. Sprite lookups share
 * one cache across the getters, so the order of calls within a test matters. The currency test
 * also installs a global table instance, which takes precedence over the fixed icon names.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/Config.h"
#include "data/tables/Currency.h"
#include "data/tables/Tables.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

using engine::Color;
using engine::testing::Harness;
using Kestovar::Config;

namespace {

// Several tests rely on details here: "Twice" and "CardRank_Rare" are deliberate duplicates,
// "Default_Red" has no alpha digits, and "OnlyCommon" exists in one atlas only. Adding another
// repeated key changes the expected warning count.
const char* kRegistry = R"({
  "TextColorDefines": [ {"key_string": "Default_Red", "color": "#FF0000"},
                        {"key_string": "Twice", "color": "#00FF00FF"},
                        {"key_string": "Twice", "color": "#0000FFFF"} ],
  "EventTextColorDefines": [ {"key_string": "EventOnly", "color": "#00000080"} ],
  "ImageColorDefines": [ {"key_string": "CardRank_Rare", "color": "#1E88E5FF"},
                         {"key_string": "BarracksType_Far", "color": "#64B5F6FF"} ],
  "EventImageColorDefines": [ {"key_string": "CardRank_Rare", "color": "#000000FF"} ],
  "atlases": {
    "DynamicAtlas": [ {"name": "Dynamic_Icon_Grade_B", "size": [64, 64], "color": "#FFFFFFFF"},
                      {"name": "Dynamic_Icon_Goods_GameMoney", "size": [64, 64], "color": "#FFD54FFF"},
                      {"name": "Coin_From_Table", "size": [64, 64], "color": "#FFD54FFF"} ],
    "CommonAtlas": [ {"name": "OnlyCommon", "size": [10, 10], "color": "#FFFFFFFF"} ],
    "IngameAtlas": [ {"name": "Ingame_Icon_Goods_Gem", "size": [10, 10], "color": "#FFFFFFFF"} ]
  }
})";

std::shared_ptr<Config> LoadedConfig() {
  auto config = Config::FromJson(kRegistry);
  config->Load();
  return config;
}

// Takes channels from 0 to 255 and scales them to 0 to 1; alpha is opaque unless given, so 128
// becomes about 0.5.
Color Hex(unsigned r, unsigned g, unsigned b, unsigned a = 255) {
  return Color(r / 255.f, g / 255.f, b / 255.f, a / 255.f);
}

}  // namespace

TEST(ConfigTest, ColoursByKeyWithWhiteForUnknownKeys) {
  Harness h;
  auto config = LoadedConfig();
  // Six digits without alpha load as fully opaque.
  EXPECT_EQ(config->GetTextColor("Default_Red"), Hex(255, 0, 0));
  EXPECT_EQ(config->GetTextColor("nope"), Color::white);
  EXPECT_EQ(config->GetImageColor("Default_Red"), Color::white);  // text and image keys are separate
  // The event lists join the same dictionaries.
  EXPECT_EQ(config->GetTextColor("EventOnly"), Hex(0, 0, 0, 128));
}

TEST(ConfigTest, ARepeatedKeyKeepsTheFirstEntryWithAWarning) {
  Harness h;
  auto config = LoadedConfig();
  EXPECT_EQ(config->GetTextColor("Twice"), Hex(0, 255, 0));
  EXPECT_EQ(config->GetImageColor("CardRank_Rare"), Hex(0x1E, 0x88, 0xE5));  // across the event pair too
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
  // One warning for "Twice" within a single list, and one for "CardRank_Rare" repeated between the
  // image list and its event list. The Harness is created before loading so that both are counted.
  EXPECT_EQ(h.CountLogs(engine::LogType::Warning), 2);
}

TEST(ConfigTest, FixedColourGettersFallBackToWhite) {
  Harness h;
  auto config = LoadedConfig();
  // Grade 2 resolves to the "CardRank_Rare" entry, and Ranged below to "BarracksType_Far"; values
  // without a colour give white.
  EXPECT_EQ(config->GetHeroGradeBGColor(2), Hex(0x1E, 0x88, 0xE5));
  EXPECT_EQ(config->GetHeroGradeBGColor(0), Color::white);
  EXPECT_EQ(config->GetPropertyColor(Config::UnitPropertyType::Ranged), Hex(0x64, 0xB5, 0xF6));
  EXPECT_EQ(config->GetPropertyColor(Config::UnitPropertyType::None), Color::white);
}

TEST(ConfigTest, FixedNameSpritesOnlyForTheListedValues) {
  Harness h;
  auto config = LoadedConfig();
  // Stops the test here on a null sprite, since the next line dereferences it.
  ASSERT_NE(config->GetHeroGradeImg(1), nullptr);
  EXPECT_EQ(config->GetHeroGradeImg(1)->name, "Dynamic_Icon_Grade_B");
  EXPECT_EQ(config->GetHeroGradeImg(0), nullptr);
  EXPECT_EQ(config->GetHeroGradeImg(4), nullptr);
  EXPECT_EQ(config->GetIngameCurrencyImg(3)->name, "Ingame_Icon_Goods_Gem");
  EXPECT_EQ(config->GetUnitTypeIcon(2), nullptr);  // named, but not in this atlas
}

TEST(ConfigTest, TheSpriteCacheIsKeyedByNameAndRetriesMisses) {
  Harness h;
  auto config = LoadedConfig();
  // Must run before GetImgAll: once the name is cached, this getter would find it. The miss itself
  // is not remembered, or the next lookup would fail too.
  EXPECT_EQ(config->GetDynamicImg("OnlyCommon"), nullptr);
  auto found = config->GetImgAll("OnlyCommon");
  ASSERT_NE(found, nullptr);
  // Found once in the common atlas, the name is now the same sprite from every getter.
  EXPECT_EQ(config->GetDynamicImg("OnlyCommon"), found);
  EXPECT_EQ(config->GetMapImg("OnlyCommon"), found);
  // A miss is asked again: a sprite added later is found.
  EXPECT_EQ(config->GetSkillImg("Later"), nullptr);
  auto later = std::make_shared<engine::Sprite>();
  later->name = "Later";
  // Added only after the miss above; the getter then returns this very object, not a copy.
  config->SkillAtlas->Add(later);
  EXPECT_EQ(config->GetSkillImg("Later"), later);
}

TEST(ConfigTest, CurrencyIconsComeFromTheTableThenFromFixedNames) {
  Harness h;
  auto config = LoadedConfig();
  auto tables = std::make_shared<Kestovar::Tables>();
  auto currency = std::make_shared<Kestovar::Currency>();
  auto money = std::make_shared<Kestovar::CurrencyData>();
  money->icon("Coin_From_Table");
  auto rune = std::make_shared<Kestovar::CurrencyData>();
  currency->DataList({money, rune});
  // Keys are currency ids as text, matched to DataList by position: "1" is the money row and "4"
  // the rune row, whose icon is left unset.
  currency->FirstKey({"1", "4"});
  tables->AddTable(typeid(Kestovar::Currency), currency);
  tables->Load();
  Kestovar::Tables::SetInstance(tables);

  EXPECT_EQ(config->GetCurrencyImg(Config::CurrencyID::Money)->name, "Coin_From_Table");
  EXPECT_EQ(config->GetCurrencyImg(Config::CurrencyID::Rune), nullptr);  // empty icon, no fixed name
  // No row: the fixed name (not in this atlas, so none), and none for other ids.
  EXPECT_EQ(config->GetCurrencyImg(Config::CurrencyID::Cash), nullptr);
  // Removes the global instance so that the fixed names apply, and so that later tests don't
  // inherit these tables. Money now gives a different sprite than before, because the cache is
  // keyed by sprite name and not by currency id.
  Kestovar::Tables::SetInstance(nullptr);
  EXPECT_EQ(config->GetCurrencyImg(Config::CurrencyID::Money)->name, "Dynamic_Icon_Goods_GameMoney");
  EXPECT_EQ(config->GetCurrencyImg(Config::CurrencyID::StoreMoney), nullptr);
}

TEST(ConfigTest, BadEntriesAreReportedAndTheRestLoads) {
  Harness h;
  auto config = Config::FromJson(R"({
    "TextColorDefines": [ {"key_string": "Bad", "color": "red"}, {"key_string": "Good", "color": "#010203"} ],
    "atlases": { "NoSuchAtlas": [] }
  })");
  ASSERT_NE(config, nullptr);
  config->Load();
  EXPECT_EQ(config->GetTextColor("Good"), Hex(1, 2, 3));
  EXPECT_EQ(config->GetTextColor("Bad"), Color::white);
  // One error for the unreadable colour "red" and one for the unknown atlas name; neither stops
  // "Good" from loading. The count is taken before the malformed text is parsed below, so anything
  // logged there is left out.
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 2);
  EXPECT_EQ(Config::FromJson("not json"), nullptr);
}

TEST(ConfigTest, RewardItemDataHoldsTheTriple) {
  // The type is stored as a plain int, so the enum needs a cast; Currency has the value 1.
  Config::RewardItemData reward(static_cast<int>(Config::RewardType::Currency), 3, engine::BigInteger(250));
  EXPECT_EQ(reward.rewardType, 1);
  EXPECT_EQ(reward.rewardIdx, 3);
  EXPECT_EQ(reward.rewardValue, engine::BigInteger(250));
}
