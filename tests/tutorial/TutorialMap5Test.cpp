#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "battle/InGameBattle.h"
#include "battle_screens/ItemStagePoint.h"
#include "battle_screens/PageBattle.h"
#include "battle_screens/PopupBattleInfo.h"
#include "core/GameRoot.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "screens/HUDBottom.h"
#include "screens/PageStageLobby.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "tests/tutorial/ShippedMapPlayer.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupMessage.h"

// Tutorial "5" in the game as it ships: a player whose stages have opened auto-respawn starts a
// battle with a hero in a slot, the battle waits for the tutorial, the player turns auto-respawn on
// through the page's toggle and the battle starts.

namespace {

using Kestovar::testing::BootFromSave;
using Kestovar::testing::ReturningPlayersSave;
using Kestovar::testing::ShippedOptions;
using tuttest::ShippedMapPlayer;

// The main stage whose clear opens auto-respawn in the shipped content.
constexpr int kOpensAutoRespawn = 8;

GameRoot& Root() {
  return *GameRoot::Instance();
}

template <class T>
T* Shown() {
  T* screen = Root().UISystem().GetUI<T>();
  return screen && screen->gameObject().activeInHierarchy() ? screen : nullptr;
}

class TutorialMap5Test : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string saved = ReturningPlayersSave([](UserDataSystem& user) {
      std::erase(user.Tutorial, std::string("5"));
      StageData& stage = *Kestovar::PlayerContext::Stage();
      for (int num = 1; num <= kOpensAutoRespawn; ++num) {
        stage.AddStageData({num, -1});
        stage.StageClear(num, -1, true);
      }
      user.SetReward(2, 10101, engine::BigInteger(1));
      // Gold for an army.
      user.SetReward(1, 1, engine::BigInteger(1'000'000'000));
      if (stage.IsSlotEmpty()) stage.EnterSlot(10101, 0);
    });
    game = std::make_unique<GameHarness>(ShippedOptions());
    ASSERT_TRUE(BootFromSave(*game, saved));
    ASSERT_TRUE(ShippedMapPlayer::WaitForTheVillage(*game));
  }

  // The player opens the stage map, picks the next stage and starts it.
  void StartTheNextStage() {
    HUDBottom* bottom = nullptr;
    ASSERT_TRUE(game->StepUntil([&] { return (bottom = Shown<HUDBottom>()) != nullptr; }, 5));
    PageStageLobby* lobby = bottom->StageUI();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(game->StepUntil([&] { return lobby->MapReady(); }, 3));
    ASSERT_TRUE(game->Tap(*bottom->bottomToggles[3]));
    ASSERT_TRUE(game->StepUntil([&] { return !bottom->IsScrolling(); }, 4));
    game->StepSeconds(1);
    ItemStagePoint* next = nullptr;
    for (ItemStagePoint* point : lobby->gameObject().GetComponentsInChildren<ItemStagePoint>())
      if (point->StageNum() == kOpensAutoRespawn + 1 && point->stageSub == -1) next = point;
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(game->Tap(*next->pointBtn));
    PopupBattleInfo* info = nullptr;
    ASSERT_TRUE(game->StepUntil([&] { return (info = Shown<PopupBattleInfo>()) != nullptr; }, 3));
    game->StepSeconds(0.5);
    // An army first, bought with the popup's own button.
    ASSERT_TRUE(game->Tap(*info->createUnitBtn));
    game->Step(5);
    ASSERT_GT(Kestovar::PlayerContext::Stage()->UnitList.Count(), 0);
    ASSERT_TRUE(game->Tap(*info->startBtn));
    game->Step(5);
    if (Kestovar::PopupMessage* warning = Shown<Kestovar::PopupMessage>()) ASSERT_TRUE(game->Tap(*warning->YesBtn));
    ASSERT_TRUE(game->StepUntil([] { return ShippedMapPlayer::RunningMap() != nullptr; }, 10));
  }

  std::unique_ptr<GameHarness> game;
};

TEST_F(TutorialMap5Test, TheBattleWaitsForTheTutorialThatTurnsAutoRespawnOn) {
  ASSERT_EQ(engine::Preferences::GetInt(PageBattle::saveKeyBattleAutoRespawn, 0), 0);
  ASSERT_NO_FATAL_FAILURE(StartTheNextStage());
  EXPECT_TRUE(ShippedMapPlayer::Tutorial().IsActive("5"));
  PageBattle* page = Shown<PageBattle>();
  ASSERT_NE(page, nullptr);
  InGameBattle* battle = page->ingameBattle.get();
  ASSERT_NE(battle, nullptr);
  // The fight waits for the tutorial's end.
  bool startedDuringTheTutorial = false;
  ShippedMapPlayer player(*game);
  ASSERT_TRUE(player.PlayToEnd(30, [&] {
    startedDuringTheTutorial |= battle->IsStartBattle && ShippedMapPlayer::Tutorial().IsActive("");
  }));
  EXPECT_EQ(player.steps, (std::vector<std::string>{"TalkHeroes", "TalkToggle", "TapAutoRespawn"}));
  EXPECT_TRUE(player.blockedTaps.empty()) << player.blockedTaps.front();
  EXPECT_TRUE(player.missingTargets.empty());
  EXPECT_FALSE(startedDuringTheTutorial);

  // Auto-respawn is on, kept for the next battles, and the toggle stays on the page.
  EXPECT_TRUE(page->autoRespawnToggle->isOn());
  EXPECT_TRUE(page->autoRespawnToggle->gameObject().activeInHierarchy());
  EXPECT_EQ(engine::Preferences::GetInt(PageBattle::saveKeyBattleAutoRespawn, 0), 1);
  EXPECT_TRUE(game->StepUntil([&] { return battle->IsStartBattle; }, 3));
  EXPECT_FALSE(ShippedMapPlayer::Tutorial().IsActive(""));
  EXPECT_TRUE(ShippedMapPlayer::Tutorial().IsClearTuto("5"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(game->CountLogs(engine::LogType::Error), 0);
}

TEST_F(TutorialMap5Test, ASkipLeavesAutoRespawnOffWithItsToggleOnThePageAndStartsTheFight) {
  ASSERT_NO_FATAL_FAILURE(StartTheNextStage());
  PageBattle* page = Shown<PageBattle>();
  ASSERT_NE(page, nullptr);
  InGameBattle* battle = page->ingameBattle.get();
  ASSERT_NE(battle, nullptr);
  TutorialMap* map = ShippedMapPlayer::RunningMap();
  ASSERT_TRUE(game->StepUntil([&] { return map->skipBtn->gameObject().activeInHierarchy(); }, 2));
  EXPECT_FALSE(battle->IsStartBattle);
  EXPECT_TRUE(game->Tap(*map->skipBtn));
  EXPECT_TRUE(game->StepUntil([&] { return battle->IsStartBattle; }, 3));
  EXPECT_FALSE(ShippedMapPlayer::Tutorial().IsActive(""));
  EXPECT_TRUE(ShippedMapPlayer::Tutorial().IsClearTuto("5"));
  // The player can still turn it on in this battle.
  EXPECT_TRUE(page->autoRespawnToggle->gameObject().activeInHierarchy());
  EXPECT_FALSE(page->autoRespawnToggle->isOn());
  EXPECT_EQ(engine::Preferences::GetInt(PageBattle::saveKeyBattleAutoRespawn, 0), 0);
}

}  // namespace
