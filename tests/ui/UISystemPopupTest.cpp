// Popup layering, the HUD groups, the back key and uncached popups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "tests/ui/UITestBed.h"
#include "ui/UISystem.h"

using namespace uitest;
using Kestovar::UIBase;
using Kestovar::UISystem;

namespace {

using UISystemPopupTest = UITestBed;

// A popup's order is 10000 plus 100 for each place in the open list, so the three popups get
// 10000, 10100 and 10200. Hiding the middle one moves c from place 2 to place 1, and its order
// drops to 10100.
TEST_F(UISystemPopupTest, PopupsAreOrderedByTheirPlaceInTheOpenList) {
  PopupA* a = Open<PopupA>();
  PopupB* b = Open<PopupB>();
  PopupC* c = Open<PopupC>();
  FinishShow();
  EXPECT_EQ(SortingLayerOf(*a), "Popup");
  EXPECT_TRUE(a->canvas()->overrideSorting());
  EXPECT_EQ(SortingOrderOf(*a), 10000);
  EXPECT_EQ(SortingOrderOf(*b), 10100);
  EXPECT_EQ(SortingOrderOf(*c), 10200);

  b->Hide();  // the orders change when the hide starts
  EXPECT_EQ(SortingOrderOf(*b), 0);
  EXPECT_EQ(SortingOrderOf(*a), 10000);
  EXPECT_EQ(SortingOrderOf(*c), 10100);
  EXPECT_EQ(ui.openPopupList(), (std::vector<UIBase*>{a, c}));
  EXPECT_EQ(ui.GetOpenPopupLastUI(), c);
}

TEST_F(UISystemPopupTest, PagesAndTopScreensTakeTheirLayers) {
  HudBar* page = Open<HudBar>();
  TopScreen* top = Open<TopScreen>();
  EXPECT_EQ(SortingLayerOf(*page), "Page");
  EXPECT_EQ(SortingOrderOf(*page), 100);
  EXPECT_EQ(SortingLayerOf(*top), "Top");
  EXPECT_EQ(SortingOrderOf(*top), 20000);
}

TEST_F(UISystemPopupTest, TheLastPopupToHideSlidesTheAllGroupBackAndTurnsItsTopOff) {
  HudBar* bar = Open<HudBar>();           // lists All
  HudTopBar* topBar = Open<HudTopBar>();  // does not
  PopupA* a = Open<PopupA>();
  PopupB* b = Open<PopupB>();
  FinishShow();
  Log().clear();
  a->Hide();
  EXPECT_TRUE(Log().empty());  // a popup is still open
  b->Hide();
  EXPECT_EQ(Log(), (std::vector<std::string>{"HudBar.ScreenAction(1)", "HudBar.ScreenTopOn(0)"}));
  (void)bar;
  (void)topBar;
}

TEST_F(UISystemPopupTest, GroupQueriesAskTheFirstPartThatListsTheGroup) {
  HudBar* bar = Open<HudBar>();
  HudTopBar* topBar = Open<HudTopBar>();
  // HudBar lists OnlyBottom and HudTopBar lists OnlyTop, so each of the first two answers has to
  // come from the state set here on that part.
  bar->slideState = false;
  topBar->topState = true;
  EXPECT_FALSE(ui.IsScreenAction(UIBase::HUDType::OnlyBottom));
  EXPECT_TRUE(ui.IsScreenTopOn(UIBase::HUDType::OnlyTop));
  EXPECT_FALSE(ui.IsScreenAction(UIBase::HUDType::OnlyQuest));  // nobody lists it
  Log().clear();
  ui.ScreenAction(true, UIBase::HUDType::OnlyTop);
  // HudBar does not list OnlyTop and therefore must not appear in the log.
  EXPECT_EQ(Log(), (std::vector<std::string>{"HudTopBar.ScreenAction(1)"}));
}

TEST_F(UISystemPopupTest, APageIsListedOnceAndLeavesTheListWhenItHides) {
  HudBar* bar = Open<HudBar>();
  // A second entry in the list would make later group calls reach the same page twice.
  ui.OpenUI<HudBar>();  // opened again while shown
  EXPECT_EQ(ui.screenActionList().size(), 1u);
  bar->Hide();
  EXPECT_TRUE(ui.screenActionList().empty());
  Log().clear();
  ui.ScreenAction(true, UIBase::HUDType::All);
  EXPECT_TRUE(Log().empty());
}

TEST_F(UISystemPopupTest, TheBackKeyWaitsForTheShowAndSparesDontCloseInteraction) {
  PopupA* a = Open<PopupA>();
  // The back key is switched off when the popup opens and comes back once the show has finished.
  EXPECT_FALSE(ui.backButtonEnable);
  ui.ClosePopupBackBtn();
  FinishHide();
  EXPECT_TRUE(a->gameObject().activeSelf());  // refused during the show
  FinishShow();
  EXPECT_TRUE(ui.backButtonEnable);

  StickyPopup* sticky = Open<StickyPopup>();
  FinishShow();
  // The sticky popup is the last in the list and refuses the key. The count stays at 2, so the key
  // does not fall through to the popup below it either.
  ui.ClosePopupBackBtn();
  FinishHide();
  EXPECT_TRUE(sticky->gameObject().activeSelf());
  EXPECT_EQ(ui.GetOpenPopupCount(), 2);

  // A direct Hide() still works on a sticky popup. With it gone, PopupA is the last one and the
  // key closes it.
  sticky->Hide();
  ui.ClosePopupBackBtn();
  FinishHide();
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(ui.GetOpenPopupCount(), 0);
}

// The sticky popup is opened between the other two, so closing has to carry on past it to reach
// both neighbours.
TEST_F(UISystemPopupTest, CloseAllLeavesDontCloseInteractionPopupsOpen) {
  PopupA* a = Open<PopupA>();
  StickyPopup* sticky = Open<StickyPopup>();
  PopupB* b = Open<PopupB>();
  FinishShow();
  ui.ClosePopupAll();
  FinishHide();
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_TRUE(sticky->gameObject().activeSelf());
  EXPECT_EQ(ui.openPopupList(), (std::vector<UIBase*>{sticky}));
}

TEST_F(UISystemPopupTest, AnUncachedPopupIsANewInstanceWhenReopenedAndTheOldOneGoesAfterThreeSeconds) {
  PopupA* first = Open<PopupA>({}, {}, false);
  FinishShow();
  // The first popup is destroyed during the test, so it is followed through a Ref, which turns
  // false at that moment.
  engine::Ref<engine::GameObject> old(first->gameObject());
  first->Hide();
  EXPECT_FALSE(ui.IsCached<PopupA>());  // gone when the hide starts
  FinishHide();
  ASSERT_TRUE(old);
  EXPECT_FALSE(old->activeSelf());

  PopupA* second = Open<PopupA>();
  ASSERT_NE(second, nullptr);
  // The old object still exists here, inactive, so different addresses really mean two instances.
  EXPECT_NE(&second->gameObject(), old.get());
  // 2.5 s is short of the three seconds and the further 0.6 s passes them. The new instance of the
  // same class must survive that moment.
  h.StepSeconds(2.5);
  EXPECT_TRUE(old);
  h.StepSeconds(0.6);
  EXPECT_FALSE(old);
  EXPECT_TRUE(second->gameObject().activeSelf());
}

TEST_F(UISystemPopupTest, CacheModeOffMakesEveryPopupUncached) {
  // The popup is opened with the default arguments, which would otherwise keep it cached; the
  // switch on the manager takes precedence.
  ui.cacheMode = false;
  PopupA* popup = Open<PopupA>();
  FinishShow();
  popup->Hide();
  EXPECT_FALSE(ui.IsCached<PopupA>());
}

// An animator-less popup finishes its show inside its activation; the back key must still come back.
TEST_F(UISystemPopupTest, ThePlainPopupSwitchesTheBackKeyBackOn) {
  PlainPopup* popup = Open<PlainPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(ui.backButtonEnable);
  EXPECT_FALSE(lockScreen->activeSelf());
  // Without an animator the hide completes inside this call, so no FinishHide() is needed before
  // the checks.
  ui.ClosePopupBackBtn();
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(ui.GetOpenPopupCount(), 0);
}

TEST_F(UISystemPopupTest, ReopeningAShownPopupKeepsItsPlaceAndTheBackKey) {
  PopupA* a = Open<PopupA>();
  PopupB* b = Open<PopupB>();
  FinishShow();
  // PopupA stays at place 0 with order 10000 instead of moving to the top. The back key therefore
  // closes PopupB, and PopupA is what remains.
  ui.OpenUI<PopupA>();
  EXPECT_EQ(ui.openPopupList(), (std::vector<UIBase*>{a, b}));
  EXPECT_EQ(SortingOrderOf(*a), 10000);
  EXPECT_TRUE(ui.backButtonEnable);
  ui.ClosePopupBackBtn();
  EXPECT_EQ(ui.GetOpenPopupLastUI(), a);
}

TEST_F(UISystemPopupTest, ReopeningAPopupDuringItsShowWaitsForThatShow) {
  PopupA* a = Open<PopupA>();
  h.Step();
  // After a single step the first show is still running. This second open must leave the back key
  // off until that show ends, or the popup could be closed halfway through.
  ui.OpenUI<PopupA>();
  EXPECT_FALSE(ui.backButtonEnable);
  FinishShow();
  EXPECT_TRUE(ui.backButtonEnable);
  EXPECT_TRUE(a->gameObject().activeSelf());
}

TEST_F(UISystemPopupTest, ReopeningAHidingPopupCallsTheHideOffAndShowsItAgain) {
  std::vector<std::string> closes;
  PopupA* a = Open<PopupA>();
  FinishShow();
  a->Hide();
  h.Step(2);  // in "Hide"
  // Makes sure the hide animation is really under way; without that the rest would test an
  // ordinary reopening.
  ASSERT_EQ(a->activeAnimator->CurrentState(0).name, "Hide");
  Log().clear();
  ui.OpenUI<PopupA>({}, [&] { closes.push_back("close"); });
  EXPECT_FALSE(ui.backButtonEnable);
  FinishShow();
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_EQ(a->activeAnimator->CurrentState(0).name, "Idle");
  // A complete show sequence and no OnHideAfter: the interrupted hide leaves no late call behind
  // that could switch the reopened popup off.
  EXPECT_EQ(Log(), (std::vector<std::string>{"PopupA.CustomSortingOrder", "PopupA.OnShowBefore",
                                             "PopupA.OnShowAfter"}));
  EXPECT_TRUE(ui.backButtonEnable);
  EXPECT_EQ(ui.openPopupList(), (std::vector<UIBase*>{a}));
  EXPECT_TRUE(a->closeBtn->interactable());

  // And it hides properly the next time.
  ui.ClosePopupBackBtn();
  FinishHide();
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(closes, (std::vector<std::string>{"close"}));
}

// The open switched the back key off and its show never completes, so the hide has to switch the
// key on again; otherwise it would stay dead.
TEST_F(UISystemPopupTest, APopupHiddenDuringItsShowGivesTheBackKeyBack) {
  PopupA* a = Open<PopupA>();
  a->Hide();
  FinishHide();
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_TRUE(ui.backButtonEnable);
}

TEST_F(UISystemPopupTest, TheLockScreenCoversTheOpeningUntilItsFirstState) {
  ui.OpenUI<PopupA>();
  // The popup has been loaded by now but its show is not over, so the lock screen must still be
  // up.
  h.Step();
  EXPECT_TRUE(lockScreen->activeSelf());
  FinishShow();
  EXPECT_FALSE(lockScreen->activeSelf());
}

TEST_F(UISystemPopupTest, FrontUIbyUILiftsAScreenAboveAnotherUntilRecovered) {
  PopupA* a = Open<PopupA>();
  HudBar* bar = Open<HudBar>();
  // HudBar takes PopupA's layer and its order plus 99: 10000 + 99 = 10099, one below the 10100 of
  // the next popup place.
  ui.FrontUIbyUI<HudBar, PopupA>();
  EXPECT_EQ(SortingLayerOf(*bar), "Popup");
  EXPECT_EQ(SortingOrderOf(*bar), 10099);
  ui.RecoveryUIOrder<HudBar>();
  EXPECT_EQ(SortingLayerOf(*bar), "Page");
  EXPECT_EQ(SortingOrderOf(*bar), 100);
  (void)a;
}

}  // namespace

namespace {

TEST_F(UISystemPopupTest, AHeldBackCloseActionRunsOnlyWhenThePopupRunsItWhileTheHideStillUnlistsIt) {
  std::vector<std::string> closes;
  PopupA* a = Open<PopupA>({}, [&] { closes.push_back("first"); });
  PopupB* b = Open<PopupB>();
  FinishShow();
  // Taking the close action moves it out of the popup. The hide still removes the popup from the
  // list and moves PopupB up to 10000, but it no longer runs the action; that is now up to whoever
  // holds it.
  std::function<void()> held = a->TakeCloseAction();
  ASSERT_TRUE(held);
  EXPECT_FALSE(a->TakeCloseAction());  // taken once
  a->Hide();
  EXPECT_EQ(ui.openPopupList(), (std::vector<UIBase*>{b}));
  EXPECT_EQ(SortingOrderOf(*b), 10000);
  FinishHide();
  EXPECT_TRUE(closes.empty());
  held();
  EXPECT_EQ(closes, (std::vector<std::string>{"first"}));

  // The next opening brings its own action, which the hide runs as before.
  Open<PopupA>({}, [&] { closes.push_back("second"); });
  FinishShow();
  // The check follows without a step, so the close action runs when the hide starts and does not
  // wait for the animation.
  a->Hide();
  EXPECT_EQ(closes, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(a->TakeCloseAction());
  // A screen that is no popup has no action to hand over: its hide runs it.
  bool topClosed = false;
  TopScreen* top = Open<TopScreen>({}, [&] { topClosed = true; });
  EXPECT_FALSE(top->TakeCloseAction());
  top->Hide();
  EXPECT_TRUE(topClosed);
}

TEST_F(UISystemPopupTest, AHideHandlerKeptFromAnEarlierOpeningRunsThatOpeningsCloseActionOnly) {
  std::vector<std::string> closes;
  PopupA* a = Open<PopupA>({}, [&] { closes.push_back("first"); });
  FinishShow();
  // A popup that keeps its whole hide handler for later (as the bottom panels do) and is opened
  // again before running it.
  std::function<void()> kept = std::move(a->OnUIHide);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly before
  // the next opening.
  a->OnUIHide = nullptr;
  Open<PopupA>({}, [&] { closes.push_back("second"); });
  // By now the second opening has brought its own action. A handler that looked the action up on
  // the popup when called would run "second" here and leave "first" undone.
  kept();
  EXPECT_EQ(closes, (std::vector<std::string>{"first"}));
  a->Hide();
  EXPECT_EQ(closes, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
