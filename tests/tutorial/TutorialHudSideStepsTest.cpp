/*
 * Runs single tutorial steps on the step bed and checks when each one ends and what it leaves on
 * the HUD. A test loads the HUD screen it needs, puts the button in the opposite state, starts the
 * step through Run and advances the harness until Finished can be judged. Tests that run a second
 * step call Again in between.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "progression/PopupAttendanceSystem.h"
#include "screens/BottomComponent.h"
#include "screens/HUDBottom.h"
#include "screens/HUDLeft.h"
#include "screens/HUDPassComponent.h"
#include "tests/tutorial/SceneStepBed.h"
#include "tutorial/TutorialEntityOpenAttendance.h"
#include "tutorial/TutorialEntityOpenDailyQuest.h"
#include "tutorial/TutorialOpenSideButton.h"

// The HUD steps that bring in side buttons without an animation, and the attendance opener.

namespace tuttest {
namespace {

using Kestovar::TutorialMapBuilder;

class TutorialHudSideStepsTest : public SceneStepBed {
 protected:
  // Makes room for another Run in the same test: the current tutorial is skipped first, then "2"
  // is initialised again.
  void Again() {
    Skip();
    root.TutorialSystem().InitTuto("2");
  }
};

TEST_F(TutorialHudSideStepsTest, DailyQuestShowsItsButtonAndEndsAtOnceWithOrWithoutTheLeftHud) {
  Run<TutorialEntityOpenDailyQuest>();
  h.Step(2);
  EXPECT_TRUE(Finished());
  Again();
  HUDLeft* left = Load<HUDLeft>();
  ASSERT_NE(left, nullptr);
  ASSERT_NE(left->questDailyObj.get(), nullptr);
  // Hidden beforehand, so the active check at the end can pass only if the step itself showed the
  // button.
  left->ShowDailyQuest(false);
  Run<TutorialEntityOpenDailyQuest>();
  h.Step(2);
  EXPECT_TRUE(Finished());
  EXPECT_TRUE(left->questDailyObj->activeSelf());
}

TEST_F(TutorialHudSideStepsTest, AttendanceEndsWhenItsPopupHasShownAlsoWhenItWasCachedAndSetUp) {
  HUDLeft* left = Load<HUDLeft>();
  ASSERT_NE(left, nullptr);
  left->ShowAttendance(false);
  Run<TutorialEntityOpenAttendance>();
  EXPECT_TRUE(left->AttendanceObj->activeSelf());
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<PopupAttendanceSystem>() != nullptr; }, 2));
  // Kept to compare after the second run, which must end with this same popup instance, already
  // set up, and not a new one.
  PopupAttendanceSystem* popup = ui().GetUI<PopupAttendanceSystem>();
  EXPECT_TRUE(h.StepUntil([&] { return Finished(); }, 3));
  EXPECT_EQ(popup->showPhase(), Kestovar::UIBase::ShowPhase::Shown);
  Close(*popup);
  Again();
  Run<TutorialEntityOpenAttendance>();
  EXPECT_TRUE(h.StepUntil([&] { return Finished(); }, 3));
  EXPECT_EQ(ui().GetUI<PopupAttendanceSystem>(), popup);
}

TEST_F(TutorialHudSideStepsTest, TheHeroTabAlreadyUnlockedEndsAtOnceWhateverTheDelay) {
  HUDBottom* bottom = Load<HUDBottom>();
  ASSERT_NE(bottom, nullptr);
  ASSERT_NE(bottom->heroBtn.get(), nullptr);
  bottom->heroBtn->Set(false);
  Run<TutorialOpenSideButton>([](TutorialMapBuilder&, TutorialOpenSideButton& s) {
    s.type = TutorialOpenSideButton::OpenButtonType::Hero;
    // Two frames are far less than this delay, so finishing by then proves the unlocked tab skips
    // the wait.
    s.delay = 5;
  });
  h.Step(2);
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialHudSideStepsTest, ALockedHeroTabPlaysItsUnlockAndEndsAfterTheDelayOfGameTime) {
  HUDBottom* bottom = Load<HUDBottom>();
  ASSERT_NE(bottom, nullptr);
  bottom->heroBtn->Set(true);
  h.SetTimeScale(2);
  h.Step();
  Run<TutorialOpenSideButton>([](TutorialMapBuilder&, TutorialOpenSideButton& s) {
    s.type = TutorialOpenSideButton::OpenButtonType::Hero;
    s.delay = 2;
  });
  h.StepSeconds(0.8);  // 1.6 s of game time
  EXPECT_FALSE(Finished());
  // Now 1.1 s have passed, 2.2 s of game time at scale 2. The delay of 2 is over only when counted
  // in game time; in unscaled time the step would still be waiting.
  h.StepSeconds(0.3);
  EXPECT_TRUE(Finished());
  EXPECT_FALSE(bottom->heroBtn->LockState());
}

TEST_F(TutorialHudSideStepsTest, QuestPassShowsOrHidesThePassWidgetByShow) {
  HUDLeft* left = Load<HUDLeft>();
  ASSERT_NE(left, nullptr);
  ASSERT_NE(left->pass.get(), nullptr);
  // Hiding comes first, so the second round has to bring back a widget that is really off.
  for (bool show : {false, true}) {
    SCOPED_TRACE(show ? "show" : "hide");
    Run<TutorialOpenSideButton>([show](TutorialMapBuilder&, TutorialOpenSideButton& s) {
      s.type = TutorialOpenSideButton::OpenButtonType::QuestPass;
      s.show = show;
    });
    h.Step(2);
    EXPECT_TRUE(Finished());
    EXPECT_EQ(left->pass->gameObject().activeSelf(), show);
    Again();
  }
}

}  // namespace
}  // namespace tuttest
