/*
 * Boots the shipped game as a new player, reads the save file back from disk and compares its
 * records with the tables. Going through the file covers what was serialized, not just what is in
 * memory. The order matters: boot, a second of stepping for the deferred save, the end of the
 * background write, and then the read. The tables come from PlayerContext, so the harness stays
 * alive during the comparison.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "core/GameStart.h"
#include "data/player/PlayerContext.h"
#include "data/player/UserDataBuffer.h"
#include "data/player/UserDataSaver.h"
#include "data/player/UserDataSystem.h"
#include "data/player/UserData_generated.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/HeroBasic.h"
#include "engine/platform/Files.h"
#include "tests/support/GameHarness.h"

// The game as it ships (the app's list of entries, its content, no hook put in by the test): a new
// player's first start writes the starting records of the new game to the save.

namespace {

using Kestovar::PlayerContext;

TEST(ShippedNewGameTest, ANewPlayersFirstStartWritesTheStartingRecordsToTheSave) {
  engine::testing::HarnessOptions options;
  options.registerAssets = [](engine::AssetCatalog& catalog) {
    GameStart::RegisterAssets(catalog, YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
  };
  GameHarness h(options);
  h.loadComplete = [] { return GameRoot::LoadComplete; };
  ASSERT_TRUE(h.BootToLoadComplete());
  // The deferred save the reset asked for last.
  h.StepSeconds(1);
  // Without this wait the read below could find no file yet, or one from an earlier save.
  GameRoot::Instance()->UserData().Saver().FinishWrites();  // written off the main thread

  auto bytes = engine::Files::ReadAllBytes(GameRoot::Instance()->UserData().GetSaveFilePath());
  ASSERT_TRUE(bytes.has_value());
  // The buffer object takes over the bytes, and the records read below are views into it, so saved
  // must live as long as they are used.
  auto saved = Kestovar::UserDataBuffer::FromBytes(std::move(*bytes));
  ASSERT_NE(saved, nullptr);
  const Kestovar::Data::UserData& data = saved->Root();
  // Money is stored as text, unlike cash and material, so it is compared as a string.
  EXPECT_EQ(data.money()->str(), "0");
  EXPECT_EQ(data.cash(), 0);
  EXPECT_EQ(data.material(), 0);

  auto barracksRows = PlayerContext::Table<Kestovar::BarracksBasic>();
  ASSERT_NE(barracksRows, nullptr);
  // Keyed by barracks index, so the equal count and the lookup of each table row together tie the
  // saved set to the table.
  std::map<int, bool> open;
  ASSERT_NE(data.barracksdatas(), nullptr);
  for (const auto* barracks : *data.barracksdatas()) open[barracks->index()] = barracks->isopend();
  ASSERT_EQ(open.size(), barracksRows->DataList().size());
  for (const auto& row : barracksRows->DataList()) {
    SCOPED_TRACE(row->idx());
    ASSERT_TRUE(open.contains(row->idx()));
    // A barracks starts open exactly when its order in the table is 0.
    EXPECT_EQ(open[row->idx()], row->order() == 0);
  }

  auto heroRows = PlayerContext::Table<Kestovar::HeroBasic>();
  ASSERT_NE(heroRows, nullptr);
  ASSERT_NE(data.herodatas(), nullptr);
  ASSERT_EQ(data.herodatas()->size(), heroRows->DataList().size());
  for (const auto* hero : *data.herodatas()) {
    SCOPED_TRACE(hero->heroindex());
    EXPECT_NE(heroRows->GetData(hero->heroindex()), nullptr);
    EXPECT_TRUE(hero->islock());
    EXPECT_EQ(hero->level(), 1);
    EXPECT_EQ(hero->cardcount(), 0);
    ASSERT_NE(hero->skillunlock(), nullptr);
    ASSERT_EQ(hero->skillunlock()->size(), 5u);
    // Of the five skill slots the first alone starts unlocked: true, then four times false.
    for (unsigned i = 0; i < 5; ++i) EXPECT_EQ(hero->skillunlock()->Get(i), i == 0);
  }

  auto unitRows = PlayerContext::Table<Kestovar::BarracksUnit>();
  ASSERT_NE(unitRows, nullptr);
  ASSERT_NE(data.upgrade(), nullptr);
  ASSERT_NE(data.upgrade()->research(), nullptr);
  std::map<int, bool> researched;
  for (const auto* entry : *data.upgrade()->research()) researched[entry->key()] = entry->on();
  ASSERT_EQ(researched.size(), unitRows->DataList().size());
  for (const auto& row : unitRows->DataList()) {
    SCOPED_TRACE(row->idx());
    // An open_cost of -1 marks a unit that is researched from the start; with another cost, 0
    // included, it starts unresearched.
    EXPECT_EQ(researched[row->idx()], row->open_cost() == engine::BigInteger(-1));
  }
}

}  // namespace
