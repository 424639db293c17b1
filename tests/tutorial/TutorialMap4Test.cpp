// Tutorial "4" played from the bonfire's raise of the second era to the map's end, only by taps on
// what each step highlights and on the conversations: the attendance with today's reward, the daily
// quests' button and the quest pass with its list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "data/player/AttendanceData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/GameObject.h"
#include "progression/PopupAttendanceSystem.h"
#include "progression/PopupPremiumPass.h"
#include "screens/HUDLeft.h"
#include "screens/HUDPassComponent.h"
#include "tests/support/GameHarness.h"
#include "tests/tutorial/TutorialMapArrivals.h"
#include "tests/tutorial/TutorialMapChecks.h"
#include "tests/tutorial/TutorialMapPlayer.h"
#include "tutorial/TutorialEntity.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupGetRewardInfo.h"

namespace tuttest {
namespace {

template <class T>
bool Shown() {
  T* screen = GameRoot::Instance()->UISystem().GetUI<T>();
  return screen && screen->gameObject().activeInHierarchy();
}

TEST(TutorialMap4Test, TheSecondEraLeadsThroughTheAttendanceTheDailyQuestsAndThePass) {
  std::unique_ptr<GameHarness> game = ArriveAtTutorial4();
  ASSERT_TRUE(game);
  GameHarness& h = *game;
  GameRoot& root = *GameRoot::Instance();
  EXPECT_TRUE(root.TutorialSystem().IsActive("4"));
  AttendanceData& attendance = *root.UserData().CurMode->AttendanceData();
  const int today = attendance.attCount;
  ASSERT_FALSE(attendance.IsRewarded(today, true));

  // What is on the screen when the steps that speak about it begin.
  bool attendanceShown = false, listShown = false, passShown = false;
  TutorialMapPlayer player(h);
  player.onStep = [&](TutorialEntity& step) {
    const std::string& name = step.gameObject().name();
    if (name == "TalkAttendance") attendanceShown = Shown<PopupAttendanceSystem>();
    if (name == "TapRewardOk") listShown = Shown<Kestovar::PopupGetRewardInfo>();
    if (name == "TalkPassRewards") passShown = Shown<PopupPremiumPass>();
    return false;
  };
  ASSERT_TRUE(player.Play());
  // The steps the player sees running (the others end inside their start; the player looks at the map
  // again after a step it has dealt with, and so sees the ones that follow those in the same frame).
  std::vector<std::string> names;
  for (const auto& s : player.seen) names.push_back(s.name);
  const std::vector<std::string> expected = {
      "EraCard",  "TalkEra",    "OpenAttendance",  "TalkAttendance", "TapGetReward",   "WaitRewardList",
      "TapRewardOk", "CloseAttendance", "ShowDailyQuest", "DailyQuestOpen", "TalkDailyQuest", "ShowPass",
      "TalkPass", "TapPass",    "WaitPass",        "ScrollPass",     "TalkPassRewards", "TapPassClose"};
  EXPECT_EQ(names, expected);
  EXPECT_TRUE(player.refusedTaps.empty()) << Joined(player.refusedTaps);
  for (const auto& s : player.seen) EXPECT_TRUE(s.targetPresent) << s.name;

  // The attendance was shown, today's reward collected through it, and it is closed again.
  EXPECT_TRUE(attendanceShown);
  EXPECT_TRUE(listShown);
  EXPECT_TRUE(attendance.IsRewarded(today, true));
  h.StepSeconds(1);
  EXPECT_FALSE(Shown<PopupAttendanceSystem>());
  EXPECT_FALSE(Shown<Kestovar::PopupGetRewardInfo>());
  // The daily quests' button and the pass widget stay in the HUD; the pass list was shown and closed.
  HUDLeft* left = root.UISystem().GetUI<HUDLeft>();
  ASSERT_NE(left, nullptr);
  EXPECT_TRUE(left->questDailyObj->activeInHierarchy());
  EXPECT_TRUE(left->pass->gameObject().activeInHierarchy());
  EXPECT_TRUE(passShown);
  EXPECT_FALSE(Shown<PopupPremiumPass>());
  EXPECT_TRUE(root.TutorialSystem().IsClearTuto("4"));
  ExpectBackInFreePlay();
  EXPECT_TRUE(BackKeyOpensTheExitDialog(h));
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace tuttest
