/*
 * Checks the life of a single screen: showing, unlocking its close controls, hiding and sorting.
 * Where a screen has an Animator, its states drive the phases, so the tests step time with
 * FinishShow() and FinishHide() between an action and its result. A screen without one completes
 * both inside the call. The later tests save and recover canvas sorting and check the orders given
 * to particles and sub-canvases relative to their screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "tests/ui/UITestBed.h"
#include "ui/UIBase.h"
#include "ui/UISystem.h"

using namespace uitest;
using Kestovar::UIBase;

namespace {

using UIBaseTest = UITestBed;

TEST_F(UIBaseTest, TheAnimatorStatesDriveTheShowAndHideHooks) {
  std::vector<std::string> hooks;
  // The load callback runs before the show hooks fire, so hooks added here are still in time for
  // "show before".
  PopupA* popup = Open<PopupA>([&](PopupA& p) {
    UIBase::AddHook(p.OnUIShowBefore, [&] { hooks.push_back("show before"); });
    UIBase::AddHook(p.OnUIShowAfter, [&] { hooks.push_back("show after"); });
  });
  ASSERT_NE(popup, nullptr);
  // The content waits for the end of "Init".
  EXPECT_FALSE(h.Find("UIRoot/PopupA/Frame")->activeSelf());
  EXPECT_EQ(popup->showPhase(), UIBase::ShowPhase::Showing);
  FinishShow();
  EXPECT_TRUE(h.Find("UIRoot/PopupA/Frame")->activeSelf());
  EXPECT_EQ(Log(), (std::vector<std::string>{"PopupA.CustomSortingOrder", "PopupA.OnShowBefore",
                                             "PopupA.OnShowAfter"}));
  EXPECT_EQ(hooks, (std::vector<std::string>{"show before", "show after"}));
  EXPECT_EQ(popup->showPhase(), UIBase::ShowPhase::Shown);

  Log().clear();
  popup->OnUIHideAfter = [&] { hooks.push_back("hide after"); };
  popup->Hide();
  EXPECT_FALSE(popup->closeBtn->interactable());
  // One step is enough for the animator to enter "Hide", which brings OnHideBefore. OnHideAfter
  // and the deactivation wait until that state is left.
  h.Step();
  EXPECT_EQ(Log(), (std::vector<std::string>{"PopupA.OnHideBefore"}));
  EXPECT_TRUE(popup->gameObject().activeSelf());  // "Hide" must be left first
  FinishHide();
  EXPECT_EQ(Log(), (std::vector<std::string>{"PopupA.OnHideBefore", "PopupA.OnHideAfter"}));
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(hooks.back(), "hide after");
}

TEST_F(UIBaseTest, AScreenWithoutAnAnimatorShowsAndHidesAtOnce) {
  PlainPopup* popup = Open<PlainPopup>();
  // The order differs from an animated popup: both show hooks run inside the activation, so they
  // come ahead of CustomSortingOrder.
  EXPECT_EQ(Log(), (std::vector<std::string>{"PlainPopup.OnShowBefore", "PlainPopup.OnShowAfter",
                                             "PlainPopup.CustomSortingOrder"}));
  EXPECT_TRUE(popup->closeBtn->interactable());
  EXPECT_TRUE(popup->closeDim->interactable());
  bool after = false;
  popup->OnUIHideAfter = [&] { after = true; };
  popup->Hide();
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_TRUE(after);
}

TEST_F(UIBaseTest, OneShotHooksFireOnceAndAreCleared) {
  PopupA* popup = Open<PopupA>();
  FinishShow();
  int fired = 0;
  popup->OnUIHideAfter = [&] { ++fired; };
  popup->Hide();
  FinishHide();
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(popup->OnUIHideAfter);
  // The popup is cached, so this shows the same instance again; a hook left over from the first
  // hide would raise fired to 2.
  ui.OpenUI<PopupA>();
  FinishShow();
  popup->Hide();
  FinishHide();
  EXPECT_EQ(fired, 1);
}

TEST_F(UIBaseTest, AHookMaySetItselfAgainWhileItRuns) {
  std::function<void()> hook;
  int runs = 0;
  // The hook replaces itself while it runs, so InvokeOnce must empty the variable before the call;
  // clearing it afterwards would drop the new hook. The first run adds 1 and the second adds 10,
  // which gives 11.
  hook = [&] {
    ++runs;
    hook = [&] { runs += 10; };
  };
  UIBase::InvokeOnce(hook);
  EXPECT_EQ(runs, 1);
  ASSERT_TRUE(hook);
  UIBase::InvokeOnce(hook);
  EXPECT_EQ(runs, 11);
  EXPECT_FALSE(hook);
}

TEST_F(UIBaseTest, CloseControlsUnlockHalfASecondAfterTheShowStarts) {
  PopupA* popup = Open<PopupA>();
  EXPECT_FALSE(popup->closeBtn->interactable());
  EXPECT_FALSE(popup->closeDim->interactable());
  // 0.45 s is still short of the half second, and the further 0.1 s makes 0.55 s, just past it.
  h.StepSeconds(0.45);
  EXPECT_FALSE(popup->closeBtn->interactable());
  h.StepSeconds(0.1);
  EXPECT_TRUE(popup->closeBtn->interactable());
  EXPECT_TRUE(popup->closeDim->interactable());
}

TEST_F(UIBaseTest, ShowOnAnActiveScreenChangesNothing) {
  PopupA* popup = Open<PopupA>();
  // By now the controls are unlocked and the frame is visible. A Show() that started over would
  // lock the buttons and hide the frame again.
  h.StepSeconds(0.6);
  popup->Show();
  EXPECT_TRUE(popup->closeBtn->interactable());
  EXPECT_TRUE(h.Find("UIRoot/PopupA/Frame")->activeSelf());
}

TEST_F(UIBaseTest, TheCloseButtonAndTheBackdropHideTheScreen) {
  PopupA* popup = Open<PopupA>();
  h.StepSeconds(0.6);
  EXPECT_TRUE(h.Tap("UIRoot/PopupA/Frame/CloseBtn"));
  FinishHide();
  EXPECT_FALSE(popup->gameObject().activeSelf());

  ui.OpenUI<PopupA>();
  h.StepSeconds(0.6);
  EXPECT_TRUE(h.TapScreen({20, 20}));  // the backdrop, outside the frame
  FinishHide();
  EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(UIBaseTest, LockedCloseControlsIgnoreTaps) {
  PopupA* popup = Open<PopupA>();
  h.Step();
  h.TapScreen({20, 20});
  // Gives a hide that the tap had wrongly started the time to finish, so that the check below
  // would notice it.
  FinishHide();
  EXPECT_TRUE(popup->gameObject().activeSelf());
}

// Screens run on unscaled time: at time scale 0 a popup still shows, unlocks and closes.
TEST_F(UIBaseTest, APopupOpenedAtTimeScaleZeroShowsUnlocksAndCloses) {
  h.SetTimeScale(0);
  PopupA* popup = Open<PopupA>({}, {}, false);
  EXPECT_EQ(popup->activeAnimator->updateMode, engine::Animator::UpdateMode::UnscaledTime);
  h.StepSeconds(0.6);
  EXPECT_EQ(popup->showPhase(), UIBase::ShowPhase::Shown);
  EXPECT_TRUE(ui.backButtonEnable);
  EXPECT_TRUE(popup->closeBtn->interactable());
  // The popup is destroyed later in the test, which leaves the raw pointer dangling. The Ref can
  // still be tested then and turns false.
  engine::Ref<engine::GameObject> obj(popup->gameObject());
  EXPECT_TRUE(h.Tap("UIRoot/PopupA/Frame/CloseBtn"));
  FinishHide();
  EXPECT_FALSE(obj->activeSelf());
  h.StepSeconds(3.1);  // the uncached instance goes too
  EXPECT_FALSE(obj);
}

TEST_F(UIBaseTest, NestedSavesRestoreTheFirstSortingOnTheLastRecovery) {
  PopupA* popup = Open<PopupA>();
  engine::ui::Canvas* canvas = popup->canvas();
  // With saveOrder on, the first save stores the values and later ones just raise saveOrderStack:
  // three saves keep Popup 10000 and a stack of 2. Two recoveries count back down and return false
  // without touching the canvas; the third restores the values, returns true and clears saveOrder.
  popup->saveOrder = true;
  popup->SaveOringSortingData();  // Popup 10000: kept
  canvas->sortingOrder(5);
  popup->SaveOringSortingData();
  popup->SaveOringSortingData();
  EXPECT_EQ(popup->saveOrderStack, 2);
  canvas->sortingLayerName("Top");
  canvas->sortingOrder(7);
  EXPECT_FALSE(popup->RecoverySortingData());
  EXPECT_FALSE(popup->RecoverySortingData());
  EXPECT_EQ(canvas->sortingOrder(), 7);
  EXPECT_TRUE(popup->RecoverySortingData());
  EXPECT_EQ(canvas->sortingLayerName(), "Popup");
  EXPECT_EQ(canvas->sortingOrder(), 10000);
  EXPECT_FALSE(popup->saveOrder);
}

TEST_F(UIBaseTest, WithoutSaveOrderEverySaveOverwrites) {
  PopupA* popup = Open<PopupA>();
  engine::ui::Canvas* canvas = popup->canvas();
  // This save stores 10000 and the next one replaces it with 42, so the recovery brings back 42.
  popup->SaveOringSortingData();
  canvas->sortingOrder(42);
  popup->SaveOringSortingData();
  canvas->sortingOrder(1);
  EXPECT_TRUE(popup->RecoverySortingData());
  EXPECT_EQ(canvas->sortingOrder(), 42);
  // A recovery with nothing saved leaves the canvas alone.
  canvas->sortingOrder(3);
  EXPECT_TRUE(popup->RecoverySortingData());
  EXPECT_EQ(canvas->sortingOrder(), 3);
  EXPECT_EQ(canvas->sortingLayerName(), "Popup");
}

TEST_F(UIBaseTest, ParticlesAndSubCanvasesAreOrderedAboveTheScreen) {
  // Opened just to take the first place, 10000, so that the popup under test gets 10100. Its
  // sub-canvas then lands at 10100 + 5 and its particles at 10100 + 3, which shows that the
  // offsets follow the screen's own order.
  Open<PopupA>();
  ParticlePopup* popup = Open<ParticlePopup>();  // order 10100
  ASSERT_EQ(SortingOrderOf(*popup), 10100);
  EXPECT_EQ(h.Find("UIRoot/ParticlePopup/SubCanvas")->GetComponent<engine::ui::Canvas>()->sortingOrder(),
            10105);
  EXPECT_EQ(h.Find("UIRoot/ParticlePopup/Fx")->GetComponent<engine::ParticleSystemRenderer>()->sortingOrder,
            10103);

  // With batching every particle renderer of the screen ends at order + 88.
  FinishShow();  // children active again
  popup->batchParticleOrder = true;
  popup->ReOderParticleInUIBase();
  EXPECT_EQ(h.Find("UIRoot/ParticlePopup/Fx")->GetComponent<engine::ParticleSystemRenderer>()->sortingOrder,
            10188);
  // DeepFx lies under the sub-canvas, yet it is ordered from the screen: 10100 + 88 = 10188, not
  // 10105 + 88 = 10193.
  EXPECT_EQ(h.Find("UIRoot/ParticlePopup/SubCanvas/DeepFx")
                ->GetComponent<engine::ParticleSystemRenderer>()
                ->sortingOrder,
            10188);
}

}  // namespace
