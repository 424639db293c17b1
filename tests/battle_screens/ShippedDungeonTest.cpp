// The daily dungeon as the game ships it: a returning player with nine heroes that may enter goes
// from the stage map's dungeon button through the lobby into a run, which the clock ends, and takes
// the result.
#include <gtest/gtest.h>

#include <string>

#include "battle/InGameDungeon.h"
#include "battle_screens/DailyDungeonButton.h"
#include "battle_screens/PageDungeon.h"
#include "battle_screens/PopupDailyDungeonResult.h"
#include "battle_screens/PopupDungeon.h"
#include "core/GameRoot.h"
#include "data/player/DungeonData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/HeroBasic.h"
#include "engine/system/BigInteger.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/HUD.h"
#include "screens/HUDBottom.h"
#include "screens/PageStageLobby.h"
#include "screens/PopupDimFadeInOut.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "ui/UISystem.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

namespace {

GameRoot& Root() {
  return *GameRoot::Instance();
}

using Kestovar::testing::ShownScreen;

TEST(ShippedDungeonTest, NineHeroesGoFromTheStageMapThroughTheLobbyIntoARunThatTheClockEnds) {
  const std::string saved = Kestovar::testing::ReturningPlayersSave([](UserDataSystem& user) {
    int unlocked = 0;
    for (const auto& row : Kestovar::PlayerContext::Table<Kestovar::HeroBasic>()->DataList())
      if (row->grade() > 1 && unlocked < 9) {
        user.SetReward(2, row->idx(), engine::BigInteger(1));
        ++unlocked;
      }
    DungeonData& dungeon = *user.CurMode->DungeonData();
    dungeon.Reset();
    // Enough for the start banner (three one-second phases) and a few seconds of fighting.
    dungeon.RemainTime.Value(8);
  });
  GameHarness h(Kestovar::testing::ShippedOptions());
  ASSERT_TRUE(Kestovar::testing::BootFromSave(h, saved));
  HUDBottom* bottom = Kestovar::testing::WaitForTheVillagePage(h);
  ASSERT_NE(bottom, nullptr);
  PageStageLobby* map = bottom->StageUI();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(Kestovar::testing::TurnToTab(h, *bottom, 3));

  auto* button = map->dungeonBtn->GetComponent<DailyDungeonButton>();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->gameObject().activeInHierarchy());
  EXPECT_TRUE(button->reddot->activeSelf());
  ASSERT_TRUE(h.Tap(*map->dungeonBtn));
  PopupDungeon* lobby = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (lobby = ShownScreen<PopupDungeon>()) != nullptr; }, 3));
  ASSERT_TRUE(h.Tap(*lobby->quickBtn));
  EXPECT_EQ(lobby->selectDungeonHeros.size(), 9u);
  ASSERT_TRUE(lobby->enterBtn->interactable());
  ASSERT_TRUE(h.Tap(*lobby->enterBtn));

  PageDungeon* page = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (page = ShownScreen<PageDungeon>()) != nullptr; }, 5));
  InGameTycoon* village = Root().InGameSystem().GetInGame<InGameTycoon>();
  ASSERT_TRUE(village && village->curInGameStage && village->curInGameStage->ingameDungeon);
  InGameDungeon& dungeon = *village->curInGameStage->ingameDungeon;
  EXPECT_EQ(page->dungeon.get(), &dungeon);
  ASSERT_TRUE(h.StepUntil([&] { return dungeon.IsStartBattle; }, 10));
  // The fade the lobby left over the entry goes with the start.
  EXPECT_TRUE(h.StepUntil(
      [&] {
        auto* fade = Root().UISystem().GetUI<PopupDimFadeInOut>();
        return !fade || !fade->gameObject().activeInHierarchy();
      },
      2));
  EXPECT_FALSE(Root().UISystem().GetUI<HUD>()->gameObject().activeSelf());

  // The clock runs out on the root's own second and the result comes up over the page.
  PopupDailyDungeonResult* result = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (result = ShownScreen<PopupDailyDungeonResult>()) != nullptr; }, 15));
  DungeonData& data = *Root().UserData().CurMode->DungeonData();
  EXPECT_EQ(data.RemainTime.Value(), 0);
  EXPECT_FALSE(dungeon.IsStartBattle);
  h.StepSeconds(5);
  ASSERT_TRUE(h.Tap(*result->getBtn));
  ASSERT_TRUE(h.StepUntil([&] { return !page->gameObject().activeSelf(); }, 3));
  EXPECT_TRUE(Root().UISystem().GetUI<HUD>()->gameObject().activeSelf());
  EXPECT_EQ(data.NormalMonsterPoint.Value(), 0);
  EXPECT_EQ(data.Wave.Value(), 1);
  h.StepSeconds(2);
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
