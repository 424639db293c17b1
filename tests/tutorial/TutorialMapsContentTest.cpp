// The texts and sounds the nine shipped maps name: every conversation key has its English row without
// placeholders and belongs to its map's family, every sound is in the registry; the scan the
// command-line check runs sees them with their map and step.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "data/tables/Localize.h"
#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "data/tables/validation/ContentValidator.h"
#include "engine/core/Engine.h"
#include "tutorial/maps/TutorialMapKeys.h"

namespace tuttest {
namespace {

const std::string kAssets = YUVANTRA_SOURCE_ASSETS;

TEST(TutorialMapsContentTest, EveryKeyTheShippedMapsNameIsInTheContent) {
  // The command-line check has no engine of its own running: the scan makes one.
  ASSERT_EQ(engine::Engine::TryCurrent(), nullptr);
  const std::vector<Kestovar::AuthoredKey> keys = Kestovar::ShippedTutorialMapKeys();
  ASSERT_EQ(engine::Engine::TryCurrent(), nullptr);

  auto tables = Kestovar::TableLoader::LoadFolder(kAssets + "/tables");
  ASSERT_NE(tables, nullptr);
  tables->Load();
  for (const auto& finding :
       Kestovar::ContentValidator::CheckAuthoredKeys(*tables, kAssets + "/registries", keys))
    ADD_FAILURE() << finding.Text();

  // Each map speaks in its own family of keys.
  const std::map<std::string, std::string> family = {
      {"Tutorial_1", "1"},   {"Tutorial_2", "2"},         {"Tutorial_3", "3"},
      {"Tutorial_4", "4"},   {"Tutorial_5", "5"},         {"Tutorial_9", "9"},
      {"Tutorial_11", "11"}, {"Tutorial_AdsFree", "101"}, {"Tutorial_StarterPack", "102"}};
  const auto texts = tables->GetTable<Kestovar::Localize>();
  ASSERT_NE(texts, nullptr);
  for (const auto& k : keys) {
    if (k.kind != Kestovar::AuthoredKey::Kind::Text) continue;
    ASSERT_TRUE(family.contains(k.source)) << k.source;
    EXPECT_EQ(k.key.rfind("str_tuto_" + family.at(k.source) + "_", 0), 0u) << k.source << " " << k.place;
    // Spoken in every language the player can pick.
    if (auto row = texts->GetData(k.key)) {
      EXPECT_FALSE(row->ko().empty()) << k.key;
      EXPECT_FALSE(row->ja().empty()) << k.key;
      EXPECT_FALSE(row->tw().empty()) << k.key;
    }
  }

  // Named by map and step as the runner counts them.
  auto welcome =
      std::find_if(keys.begin(), keys.end(), [](const auto& k) { return k.key == "str_tuto_1_01"; });
  ASSERT_NE(welcome, keys.end());
  EXPECT_EQ(welcome->source, "Tutorial_1");
  EXPECT_EQ(welcome->place, "step 3 Talk_01");
  EXPECT_EQ(welcome->column, "npcTextKey");
}

}  // namespace
}  // namespace tuttest
