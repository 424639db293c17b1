// Tutorial "5" played from the start of a battle with a hero in a slot, once the stages have opened
// auto-respawn, to the map's end: the battle waits for it, and the player turns auto-respawn on
// through the page's own toggle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/InGameBattle.h"
#include "battle_screens/PageBattle.h"
#include "core/GameRoot.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "tests/support/GameHarness.h"
#include "tests/tutorial/TutorialMapArrivals.h"
#include "tests/tutorial/TutorialMapChecks.h"
#include "tests/tutorial/TutorialMapPlayer.h"
#include "tutorial/TutorialEntity.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"

namespace tuttest {
namespace {

PageBattle* Page() {
  PageBattle* page = GameRoot::Instance()->UISystem().GetUI<PageBattle>();
  return page && page->gameObject().activeInHierarchy() ? page : nullptr;
}

TEST(TutorialMap5Test, TheBattleWaitsForTheTutorialThatTurnsAutoRespawnOn) {
  std::unique_ptr<GameHarness> game = ArriveAtTutorial5();
  ASSERT_TRUE(game);
  GameHarness& h = *game;
  TutorialSystem& tutorial = GameRoot::Instance()->TutorialSystem();
  EXPECT_TRUE(tutorial.IsActive("5"));
  ASSERT_EQ(engine::Preferences::GetInt(PageBattle::saveKeyBattleAutoRespawn, 0), 0);
  PageBattle* page = Page();
  ASSERT_NE(page, nullptr);
  InGameBattle* battle = page->ingameBattle.get();
  ASSERT_NE(battle, nullptr);

  bool startedDuringTheTutorial = false;
  TutorialMapPlayer player(h);
  player.onStep = [&](TutorialEntity&) {
    startedDuringTheTutorial |= battle->IsStartBattle;
    return false;
  };
  ASSERT_TRUE(player.Play());
  std::vector<std::string> names;
  for (const auto& s : player.seen) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"TalkHeroes", "TalkToggle", "TapAutoRespawn"}));
  EXPECT_TRUE(player.refusedTaps.empty()) << Joined(player.refusedTaps);
  for (const auto& s : player.seen) EXPECT_TRUE(s.targetPresent) << s.name;
  EXPECT_FALSE(startedDuringTheTutorial);

  // Auto-respawn is on, kept for the next battles, and the toggle stays on the page.
  EXPECT_TRUE(page->autoRespawnToggle->isOn());
  EXPECT_TRUE(page->autoRespawnToggle->gameObject().activeInHierarchy());
  EXPECT_EQ(engine::Preferences::GetInt(PageBattle::saveKeyBattleAutoRespawn, 0), 1);
  EXPECT_TRUE(h.StepUntil([&] { return battle->IsStartBattle; }, 3));
  EXPECT_TRUE(tutorial.IsClearTuto("5"));
  ExpectBackInFreePlay();
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

TEST(TutorialMap5Test, ASkipLeavesAutoRespawnOffWithItsToggleOnThePageAndStartsTheFight) {
  std::unique_ptr<GameHarness> game = ArriveAtTutorial5();
  ASSERT_TRUE(game);
  GameHarness& h = *game;
  TutorialSystem& tutorial = GameRoot::Instance()->TutorialSystem();
  PageBattle* page = Page();
  ASSERT_NE(page, nullptr);
  InGameBattle* battle = page->ingameBattle.get();
  ASSERT_NE(battle, nullptr);
  TutorialMap* map = RunningMap();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(h.StepUntil([&] { return map->skipBtn->gameObject().activeInHierarchy(); }, 2));
  EXPECT_FALSE(battle->IsStartBattle);
  EXPECT_TRUE(h.Tap(*map->skipBtn));
  EXPECT_TRUE(h.StepUntil([&] { return battle->IsStartBattle; }, 3));
  EXPECT_FALSE(tutorial.IsActive(""));
  EXPECT_TRUE(tutorial.IsClearTuto("5"));
  // The player can still turn it on in this battle.
  EXPECT_TRUE(page->autoRespawnToggle->gameObject().activeInHierarchy());
  EXPECT_FALSE(page->autoRespawnToggle->isOn());
  EXPECT_EQ(engine::Preferences::GetInt(PageBattle::saveKeyBattleAutoRespawn, 0), 0);
}

}  // namespace
}  // namespace tuttest
