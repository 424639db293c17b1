#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/GameRoot.h"
#include "data/player/AttendanceData.h"
#include "data/player/EraData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/Era.h"
#include "data/tables/Tables.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "progression/PopupAttendanceSystem.h"
#include "progression/PopupPremiumPass.h"
#include "screens/HUDLeft.h"
#include "screens/HUDPassComponent.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "tests/tutorial/ShippedMapPlayer.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupGetRewardInfo.h"
#include "village/InGameFire.h"
#include "village/InGameFireUI.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"
#include "village/PopupEraUpgradeStart.h"

// Tutorial "4" in the game as it ships: the player raises the first era with the bonfire's button,
// closes the announcement, and meets the attendance (today's reward), the daily quests' button and
// the quest pass with its list.

namespace {

using Kestovar::testing::BootFromSave;
using Kestovar::testing::ReturningPlayersSave;
using Kestovar::testing::ShippedOptions;
using tuttest::ShippedMapPlayer;

GameRoot& Root() {
  return *GameRoot::Instance();
}

template <class T>
T* Shown() {
  T* screen = Root().UISystem().GetUI<T>();
  return screen && screen->gameObject().activeInHierarchy() ? screen : nullptr;
}

AttendanceData& Attendance() {
  return *Root().UserData().CurMode->AttendanceData();
}

class TutorialMap4Test : public ::testing::Test {
 protected:
  // A player in the first era with the torches for the second; today's attendance is not collected.
  void SetUp() override {
    const std::string saved = ReturningPlayersSave([](UserDataSystem& user) {
      std::erase(user.Tutorial, std::string("4"));
      StageData& stage = *Kestovar::PlayerContext::Stage();
      ASSERT_TRUE(stage.EraState);
      auto second = Kestovar::PlayerContext::Table<Kestovar::Era>()->GetData(2);
      ASSERT_NE(second, nullptr);
      stage.EraState->CurrentEraProperty.Value(1);
      stage.EraState->EraItemProperty.Value(second->item_value());
      AttendanceData& attendance = *user.CurMode->AttendanceData();
      ASSERT_GE(attendance.attCount, 1);
      std::erase(attendance.attRewardDayList, attendance.attCount);
    });
    game = std::make_unique<GameHarness>(ShippedOptions());
    ASSERT_TRUE(BootFromSave(*game, saved));
    ASSERT_TRUE(ShippedMapPlayer::WaitForTheVillage(*game));
  }

  // The player raises the era with the bonfire's button and closes the announcement.
  void RaiseTheEra() {
    InGameTycoon* village = Root().InGameSystem().GetInGame<InGameTycoon>();
    ASSERT_NE(village, nullptr);
    ASSERT_TRUE(village->curInGameStage);
    InGameFire* fire = village->curInGameStage->InGameFire();
    ASSERT_NE(fire, nullptr);
    ASSERT_TRUE(fire->progressUI);
    engine::ui::Button* raise = fire->progressUI->eraUpBtn.get();
    ASSERT_NE(raise, nullptr);
    ASSERT_TRUE(game->StepUntil([&] { return raise->gameObject().activeInHierarchy(); }, 3));
    ASSERT_TRUE(game->Tap(*raise));
    PopupEraUpgradeStart* start = nullptr;
    ASSERT_TRUE(game->StepUntil([&] { return (start = Shown<PopupEraUpgradeStart>()) != nullptr; }, 3));
    game->StepSeconds(2);
    ASSERT_TRUE(game->Tap(*start->closeBtn));
    ASSERT_TRUE(game->StepUntil([] { return ShippedMapPlayer::RunningMap() != nullptr; }, 5));
  }

  std::unique_ptr<GameHarness> game;
};

TEST_F(TutorialMap4Test, TheSecondEraOpensAttendanceDailyQuestsAndThePass) {
  HUDLeft* left = nullptr;
  ASSERT_TRUE(game->StepUntil([&] { return (left = Shown<HUDLeft>()) != nullptr; }, 5));
  // Nothing of the era's features before its tutorial.
  EXPECT_FALSE(left->questDailyObj->activeInHierarchy());
  EXPECT_FALSE(left->AttendanceObj->activeInHierarchy());
  ASSERT_NO_FATAL_FAILURE(RaiseTheEra());
  EXPECT_TRUE(ShippedMapPlayer::Tutorial().IsActive("4"));
  const int today = Attendance().attCount;
  ASSERT_FALSE(Attendance().IsRewarded(today, true));

  bool attendanceShown = false, listShown = false, passShown = false;
  // The steps that last a frame or more (the others end inside their start).
  ShippedMapPlayer player(*game);
  ASSERT_TRUE(player.PlayToEnd(90, [&] {
    attendanceShown |= Shown<PopupAttendanceSystem>() != nullptr;
    listShown |= Shown<Kestovar::PopupGetRewardInfo>() != nullptr;
    passShown |= Shown<PopupPremiumPass>() != nullptr;
  }));
  EXPECT_EQ(player.steps,
            (std::vector<std::string>{"EraCard", "TalkEra", "OpenAttendance", "TalkAttendance", "TapGetReward",
                                      "WaitRewardList", "TapRewardOk", "DailyQuestOpen", "TalkDailyQuest",
                                      "TalkPass", "TapPass", "WaitPass", "ScrollPass", "TalkPassRewards",
                                      "TapPassClose"}));
  EXPECT_TRUE(player.blockedTaps.empty()) << player.blockedTaps.front();
  EXPECT_TRUE(player.missingTargets.empty());

  // The attendance was shown, today's reward collected through it, and it is closed again.
  EXPECT_TRUE(attendanceShown);
  EXPECT_TRUE(listShown);
  EXPECT_TRUE(Attendance().IsRewarded(today, true));
  game->StepSeconds(1);
  EXPECT_EQ(Shown<PopupAttendanceSystem>(), nullptr);
  EXPECT_EQ(Shown<Kestovar::PopupGetRewardInfo>(), nullptr);
  // The daily quests' button and the pass widget stay in the HUD; the pass list was shown and closed.
  EXPECT_TRUE(left->questDailyObj->activeInHierarchy());
  EXPECT_TRUE(left->pass->gameObject().activeInHierarchy());
  EXPECT_TRUE(passShown);
  EXPECT_EQ(Shown<PopupPremiumPass>(), nullptr);
  EXPECT_FALSE(ShippedMapPlayer::Tutorial().IsActive(""));
  EXPECT_TRUE(ShippedMapPlayer::Tutorial().IsClearTuto("4"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(game->CountLogs(engine::LogType::Error), 0);
}

}  // namespace
