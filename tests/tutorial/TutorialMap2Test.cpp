// Tutorial "2" in the game as it ships: started by winning the second stage, played to its end by
// tapping what it points at, and the game it leaves behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameRoot.h"
#include "data/player/FarmData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageData.h"
#include "data/player/UpgradeData.h"
#include "data/player/UserDataSystem.h"
#include "engine/time/Time.h"
#include "screens/BottomComponent.h"
#include "screens/HUDBottom.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "tests/tutorial/TutorialMapPlay.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "village/ItemCardButtonUpgrade.h"
#include "village/PopupBarracksUpgrade.h"

namespace tuttest {
namespace {

using Kestovar::testing::BootFromSave;
using Kestovar::testing::ShippedOptions;

GameRoot& Root() {
  return *GameRoot::Instance();
}

StageData& Stage() {
  return *Root().UserData().CurMode->StageData();
}

// The summed level of the three barracks lines.
int BarracksLevels() {
  const UpgradeData& levels = *Stage().UpgradeData;
  return levels.GetLevel(1) + levels.GetLevel(2) + levels.GetLevel(3);
}

TEST(TutorialMap2Test, WinningTheSecondStageLeadsThroughABarracksLevelAndTheFirstFarmer) {
  const std::string saved = SaveBeforeStage(2, {"1"});
  GameHarness h(ShippedOptions());
  ASSERT_TRUE(BootFromSave(h, saved));
  const int levelsBefore = BarracksLevels();
  ASSERT_EQ(Stage().FarmState->NextOrder, 1) << "no farmer hired yet";
  HUDBottom* bottom = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (bottom = Root().UISystem().GetUI<HUDBottom>()) != nullptr; }, 10));
  ASSERT_TRUE(h.StepUntil([&] { return bottom->farmBtn && bottom->farmBtn->LockState(); }, 5));

  MapPlayer player(h);
  ASSERT_TRUE(player.WinNextStage()) << player.failure();
  TutorialSystem& tutorials = Root().TutorialSystem();
  ASSERT_TRUE(h.StepUntil([&] { return tutorials.IsActive("2"); }, 10));
  ASSERT_TRUE(player.PlayToEnd());

  // Every tap landed on what the step pointed at, and each of the map's taps was made.
  for (const auto& tap : player.taps()) EXPECT_TRUE(tap.ok) << tap.step << " on " << tap.target;
  std::vector<std::string> tapped;
  for (const auto& tap : player.taps())
    if (tapped.empty() || tapped.back() != tap.step) tapped.push_back(tap.step);
  EXPECT_EQ(tapped, (std::vector<std::string>{"TalkVictory", "TalkUpgrade", "TapUpgradeBtn", "BuyOneLevel",
                                              "TalkFarm", "TapFarmTab", "TapFarmUpgrade", "TapHireFarmer",
                                              "TapCloseFarm", "TalkIdleGold"}));

  // The farm tab is open, one barracks level was bought, the first farmer works.
  EXPECT_FALSE(bottom->farmBtn->LockState());
  EXPECT_EQ(BarracksLevels(), levelsBefore + 1);
  EXPECT_EQ(Stage().FarmState->NextOrder, 2);
  // No card is left following the money alone.
  PopupBarracksUpgrade* panel = Root().UISystem().GetUI<PopupBarracksUpgrade>();
  ASSERT_NE(panel, nullptr);
  for (const auto& card : panel->cardList)
    if (card) EXPECT_FALSE(card->isTutorialMode);
  // The tutorial is over and the game is back to itself.
  EXPECT_FALSE(tutorials.IsActive(""));
  EXPECT_TRUE(tutorials.IsClearTuto("2"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace tuttest
