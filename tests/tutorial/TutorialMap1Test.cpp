// Tutorial "1" played by a new player from the second intro's close to the map's end, only by taps on
// what each step highlights and on the conversations.
#include <gtest/gtest.h>

#include "core/GameRoot.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "screens/BottomStageComponent.h"
#include "screens/HUDBottom.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "tests/tutorial/TutorialMapArrivals.h"
#include "tests/tutorial/TutorialMapChecks.h"
#include "tests/tutorial/TutorialMapPlayer.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "village/InGameAllUnitBuyUI.h"
#include "village/InGameFire.h"
#include "village/InGameFireUI.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

namespace tuttest {
namespace {

TEST(TutorialMap1Test, ANewPlayerIsLedFromTheSecondIntroToTheFirstStagesBattle) {
  std::unique_ptr<GameHarness> game = ArriveAtTutorial1();
  ASSERT_TRUE(game);
  GameHarness& h = *game;
  GameRoot& root = *GameRoot::Instance();
  InGameStage* stage = root.InGameSystem().GetInGame<InGameTycoon>()->curInGameStage.get();
  ASSERT_NE(stage, nullptr);

  TutorialMapPlayer player(h);
  bool sawTheBareVillage = false;
  player.onStep = [&](TutorialEntity&) {
    if (!sawTheBareVillage && InGameAllUnitBuyUI::TutorialPrice) {
      sawTheBareVillage = true;
      EXPECT_TRUE(stage->eraUpDim->gameObject().activeSelf());
      EXPECT_EQ(stage->InGameFire()->progressUI->count->text(), "1/1");
      // The checks of the end see the bare village for what it is.
      const std::string left = Joined(TutorialStateLeft());
      EXPECT_NE(left.find("hidden"), std::string::npos) << left;
      EXPECT_NE(left.find("TutorialPrice"), std::string::npos) << left;
    }
    return false;
  };
  ASSERT_TRUE(player.Play());
  EXPECT_TRUE(sawTheBareVillage);
  EXPECT_TRUE(player.refusedTaps.empty()) << Joined(player.refusedTaps);
  // Every step is noted once, in order, those over in their first frame too.
  ASSERT_FALSE(player.seen.empty());
  for (size_t i = 0; i < player.seen.size(); ++i) EXPECT_EQ(player.seen[i].index, static_cast<int>(i));
  EXPECT_EQ(player.seen.front().name, "CanvasSet");
  EXPECT_EQ(player.seen.back().name, "TapBattleStart");
  int popups = 0;
  for (const auto& s : player.seen) {
    EXPECT_TRUE(s.targetPresent) << s.name;
    if (s.name == "WaitUnitList" || s.name == "WaitBattleInfo") {
      EXPECT_FALSE(s.popup.empty()) << s.name;
      EXPECT_TRUE(s.popupAnimated) << s.popup;
      ++popups;
    }
  }
  EXPECT_EQ(popups, 2) << "the production panel and the battle information were waited on";

  // The first stage's battle runs; the village is as it is outside the tutorial.
  EXPECT_GE(root.UserData().CurMode->StageData()->UnitList.Count(), 20);
  auto* bottom = root.UISystem().GetUI<HUDBottom>();
  ASSERT_NE(bottom, nullptr);
  EXPECT_FALSE(bottom->stageBtn->LockState());
  EXPECT_FALSE(stage->eraUpDim->gameObject().activeSelf());
  EXPECT_NE(stage->InGameFire()->progressUI->count->text(), "1/1");
  EXPECT_FALSE(InGameAllUnitBuyUI::TutorialPrice);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  ExpectBackInFreePlay();
  EXPECT_TRUE(BackKeyOpensTheExitDialog(h));
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace tuttest
