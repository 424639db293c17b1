// Tutorial "2" in the game as it ships: started by winning the second stage, played to its end only by
// taps on what each step highlights and on the conversations, and the game it leaves behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "data/player/FarmData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageData.h"
#include "data/player/UpgradeData.h"
#include "data/player/UserDataSystem.h"
#include "screens/BottomComponent.h"
#include "screens/HUDBottom.h"
#include "tests/support/GameHarness.h"
#include "tests/tutorial/TutorialMapArrivals.h"
#include "tests/tutorial/TutorialMapChecks.h"
#include "tests/tutorial/TutorialMapPlayer.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"

namespace tuttest {
namespace {

StageData& Stage() {
  return *GameRoot::Instance()->UserData().CurMode->StageData();
}

// The summed level of the three barracks lines.
int BarracksLevels() {
  const UpgradeData& levels = *Stage().UpgradeData;
  return levels.GetLevel(1) + levels.GetLevel(2) + levels.GetLevel(3);
}

TEST(TutorialMap2Test, WinningTheSecondStageLeadsThroughABarracksLevelAndTheFirstFarmer) {
  std::unique_ptr<GameHarness> game = ArriveAtTutorial2();
  ASSERT_TRUE(game);
  GameHarness& h = *game;
  GameRoot& root = *GameRoot::Instance();
  TutorialSystem& tutorials = root.TutorialSystem();
  ASSERT_TRUE(tutorials.IsActive("2"));
  auto* bottom = root.UISystem().GetUI<HUDBottom>();
  ASSERT_NE(bottom, nullptr);
  EXPECT_TRUE(bottom->farmBtn->LockState());
  const int levelsBefore = BarracksLevels();
  ASSERT_EQ(Stage().FarmState->NextOrder, 1) << "no farmer hired yet";

  TutorialMapPlayer player(h);
  ASSERT_TRUE(player.Play());
  EXPECT_TRUE(player.refusedTaps.empty()) << Joined(player.refusedTaps);
  std::vector<std::string> names;
  for (const auto& s : player.seen) {
    EXPECT_TRUE(s.targetPresent) << s.name;
    if (s.waited) names.push_back(s.name);
  }
  // Each step that waited for the player was met.
  EXPECT_EQ(names, (std::vector<std::string>{"TalkVictory", "OpenUpgradeBtn", "TalkUpgrade", "TapUpgradeBtn",
                                             "WaitUpgradePanel", "BuyOneLevel", "TalkFarm", "TapFarmTab",
                                             "WaitFarmPage", "TapFarmUpgrade", "WaitFarmPopup",
                                             "TapHireFarmer", "TapCloseFarm", "TalkIdleGold"}));

  // The farm tab is open, one barracks level was bought, the first farmer works, and nothing of the
  // tutorial is left on (no card in tutorial mode among it).
  EXPECT_FALSE(bottom->farmBtn->LockState());
  EXPECT_EQ(BarracksLevels(), levelsBefore + 1);
  EXPECT_EQ(Stage().FarmState->NextOrder, 2);
  EXPECT_TRUE(tutorials.IsClearTuto("2"));
  ExpectBackInFreePlay();
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace tuttest
