/*
 * Plays the two story intros through their real pages, by button clicks, taps and stepped time,
 * and checks which cut is on screen and how each intro ends. A page keeps a count that goes up as
 * a button is pressed, and its animator enters the matching cut a frame later, so the tests step
 * once between the two. The first intro ends through the close event given to Init, by button or
 * by its own delay. Skipping it through the dialog goes to the main game instead and leaves a
 * static flag that the second intro reads on opening. The fixture counts close events and notes
 * mode changes, so a test can tell an ending that happened once from one that was repeated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "screens/Loading.h"
#include "screens/PageIntro.h"
#include "screens/PageIntroFirst.h"
#include "screens/PopupDimFadeInOut.h"
#include "tests/screens/ScreensTestBed.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupMessage.h"

namespace screenstest {
namespace {

using Phase = Kestovar::UIBase::ShowPhase;

class IntroPagesTest : public ScreensTestBed {
 protected:
  IntroPagesTest() {
    Text("str_intro_skip_popup_desc", "Skip the story?");
    Text("str_intro_skip_btn", "Skip");
    Text("str_cancel", "Cancel");
    // The mode change is only noted: no mode scene loads here.
    root->modeChanger = [this](GameType type, std::function<void()>) { modeChanges.push_back(type); };
  }

  // The first intro as a new player's start opens it, with a close event that counts.
  PageIntroFirst& OpenFirst() {
    ui().OpenUI<PageIntroFirst>([this](PageIntroFirst& page) { page.Init([this] { ++closeEvents; }); }, {},
                                false);
    return Shown<PageIntroFirst>();
  }
  // The second intro as the village opens it, with its close action noted.
  PageIntro& OpenSecond() {
    ui().OpenUI<PageIntro>(
        {}, [this] { ++secondClosed; }, true);
    return Shown<PageIntro>();
  }
  template <class T>
  T& Shown() {
    // Opening takes frames, so the page is looked up again at each poll until it reports Shown,
    // for up to 3 s of stepped time.
    T* page = nullptr;
    EXPECT_TRUE(h.StepUntil(
        [&] {
          page = ui().GetUI<T>();
          return page && page->showPhase() == Phase::Shown;
        },
        3));
    // The cut tracking has started and the first cut has been entered.
    h.Step(2);
    return *page;
  }
  // Reads the state the animator is really in, which may differ from page.cnt: the count moves
  // first, and the second intro can count past the cuts it has.
  static std::string Cut(const Kestovar::IntroPage& page) { return page.introAni->CurrentState(0).name; }
  // A dialog that was closed may still be known to the UI, so one that is not active in the
  // hierarchy counts as no dialog.
  Kestovar::PopupMessage* Dialog() {
    auto* dialog = ui().GetUI<Kestovar::PopupMessage>();
    return dialog && dialog->gameObject().activeInHierarchy() ? dialog : nullptr;
  }
  // Waits for the Shown phase and not just for the dialog to exist, so the caller can tap its
  // buttons straight away. The game stands at time scale 0 when this returns.
  Kestovar::PopupMessage& AskSkip(Kestovar::IntroPage& page) {
    EXPECT_TRUE(h.Tap(*page.SkipBtn));
    EXPECT_TRUE(h.StepUntil([&] { return Dialog() && Dialog()->showPhase() == Phase::Shown; }, 3));
    return *Dialog();
  }

  int closeEvents = 0;
  int secondClosed = 0;
  std::vector<GameType> modeChanges;
};

TEST_F(IntroPagesTest, TheNextCutButtonRaisesTheCountAndPlaysThatCutFromItsBeginning) {
  PageIntroFirst& page = OpenFirst();
  ASSERT_EQ(page.cnt, 1);
  ASSERT_EQ(Cut(page), "Intro_01");
  for (int cut = 2; cut <= 5; ++cut) {
    SCOPED_TRACE(cut);
    // Lets the current cut run for a second, so that a time near zero after the click shows a real
    // restart and not a position carried over from the old cut.
    h.StepSeconds(1);
    page.PageSkipBtn->onClick.Invoke();
    EXPECT_EQ(page.cnt, cut) << "counted before the cut is entered";
    EXPECT_NE(Cut(page), "Intro_0" + std::to_string(cut));
    h.Step();
    EXPECT_EQ(Cut(page), "Intro_0" + std::to_string(cut));
    EXPECT_LT(page.introAni->CurrentState(0).normalizedTime, 0.01f) << "from its beginning";
    EXPECT_EQ(page.cnt, cut);
  }
  EXPECT_EQ(closeEvents, 0);
}

TEST_F(IntroPagesTest, TheCutsFollowEachOtherAndTheCountFollowsThem) {
  PageIntroFirst& page = OpenFirst();
  for (int cut = 2; cut <= 5; ++cut) {
    // No button is pressed here: each cut has to hand over by itself within its own length, with
    // half a second to spare.
    ASSERT_TRUE(h.StepUntil([&] { return page.cnt == cut; }, Kestovar::IntroPage::CutLength + 0.5));
    EXPECT_EQ(Cut(page), "Intro_0" + std::to_string(cut));
  }
  EXPECT_TRUE(page.EndBtn->interactable()) << "the last cut lets the end button be used";
}

TEST_F(IntroPagesTest, OnTheLastCutTheNextCutEndsTheIntroOnceAndTheAutomaticEndDoesNothing) {
  PageIntroFirst& page = OpenFirst();
  // The count starts at 1, so four clicks bring it to 5, and one step is enough to enter Intro_05
  // although no frame ran between the clicks.
  for (int i = 0; i < 4; ++i) page.PageSkipBtn->onClick.Invoke();
  h.Step();
  ASSERT_EQ(Cut(page), "Intro_05");
  page.PageSkipBtn->onClick.Invoke();
  EXPECT_EQ(closeEvents, 1);
  EXPECT_EQ(page.showPhase(), Phase::Hiding);
  EXPECT_FALSE(page.SkipBtn->gameObject().activeSelf());
  EXPECT_TRUE(overlay().isBlack);
  EXPECT_TRUE(overlay().gameObject().activeSelf());
  // The automatic end comes 4 s after the last cut began.
  overlay().Hide(true, 0);
  h.StepSeconds(PageIntroFirst::AutoEndDelay + 1);
  EXPECT_EQ(closeEvents, 1);
  EXPECT_FALSE(overlay().gameObject().activeSelf()) << "no second black cover";
}

TEST_F(IntroPagesTest, LeftOnTheLastCutTheIntroEndsByItselfFourSecondsOn) {
  PageIntroFirst& page = OpenFirst();
  for (int i = 0; i < 4; ++i) page.PageSkipBtn->onClick.Invoke();
  h.Step();
  ASSERT_EQ(page.cnt, 5);
  // Checks both sides of the delay: nothing at 0.1 s before it, the end at 0.1 s after it.
  h.StepSeconds(PageIntroFirst::AutoEndDelay - 0.1);
  EXPECT_EQ(closeEvents, 0);
  h.StepSeconds(0.2);
  EXPECT_EQ(closeEvents, 1);
  EXPECT_TRUE(overlay().isBlack);
}

TEST_F(IntroPagesTest, TheEndButtonEndsTheIntroOnceWhateverComesAfter) {
  PageIntroFirst& page = OpenFirst();
  for (int i = 0; i < 4; ++i) page.PageSkipBtn->onClick.Invoke();
  h.Step();
  ASSERT_TRUE(page.EndBtn->interactable());
  // Four things could end the intro here: two clicks, the Hide and the automatic end. The close
  // event may come from just one of them, and an ordinary ending leaves the change of mode to that
  // event.
  page.EndBtn->onClick.Invoke();
  page.EndBtn->onClick.Invoke();
  EXPECT_FALSE(page.SkipBtn->gameObject().activeSelf()) << "the end button takes skip-all away too";
  page.Hide();
  h.StepSeconds(PageIntroFirst::AutoEndDelay + 1);
  EXPECT_EQ(closeEvents, 1);
  EXPECT_TRUE(modeChanges.empty());
}

TEST_F(IntroPagesTest, TheEndButtonStartsUnusable) {
  PageIntroFirst& page = OpenFirst();
  EXPECT_FALSE(page.EndBtn->interactable());
  // Tap reports whether the button took the press, so false shows that the player cannot reach it,
  // beyond the flag being off.
  EXPECT_FALSE(h.Tap(*page.EndBtn));
  EXPECT_EQ(closeEvents, 0);
}

TEST_F(IntroPagesTest, TheSkipDialogAsksWithTheIntrosTextsAboveThePageWhileTheGameStandsStill) {
  PageIntroFirst& page = OpenFirst();
  Kestovar::PopupMessage& dialog = AskSkip(page);
  EXPECT_EQ(dialog.textTitle->text(), "");
  EXPECT_EQ(dialog.textMessage->text(), "Skip the story?");
  EXPECT_EQ(dialog.textYesBtn->text(), "Skip");
  EXPECT_EQ(dialog.textNoBtn->text(), "Cancel");
  EXPECT_TRUE(dialog.NoBtn->gameObject().activeSelf());
  // The dialog's order is derived from the page's canvas, 10 above it, so it stays on top whatever
  // order the page was opened with.
  EXPECT_EQ(dialog.canvas()->sortingOrder(), page.canvas()->sortingOrder() + 10);
  EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(IntroPagesTest, WithoutACanvasThePageGivesTheDialogItsFixedOrder) {
  auto bare = engine::GameObject::CreateUI("BareIntro");
  auto& page = bare->AddComponent<PageIntro>();
  // The page is added bare, without its built parts, so the handler is called directly instead of
  // through the skip button. With no canvas to take an order from, the fixed SkipDialogOrder
  // applies.
  page.OnClickSkipAll();
  ASSERT_TRUE(h.StepUntil([&] { return Dialog() != nullptr; }, 3));
  EXPECT_EQ(Dialog()->canvas()->sortingOrder(), Kestovar::IntroPage::SkipDialogOrder);
}

TEST_F(IntroPagesTest, NoLeavesTheIntroOnItsCutAndTheGameRunningAgain) {
  PageIntroFirst& page = OpenFirst();
  page.PageSkipBtn->onClick.Invoke();
  h.Step();
  Kestovar::PopupMessage& dialog = AskSkip(page);
  // Compared for exact equality after 2 s: at time scale 0 the animator must not advance at all.
  const float before = page.introAni->CurrentState(0).normalizedTime;
  h.StepSeconds(2);
  EXPECT_EQ(page.introAni->CurrentState(0).normalizedTime, before) << "the cuts stand still";
  EXPECT_TRUE(h.Tap(*dialog.NoBtn)) << "the dialog takes taps at time scale 0";
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(h.StepUntil([&] { return !Dialog(); }, 2)) << "and closes";
  EXPECT_EQ(page.cnt, 2);
  EXPECT_EQ(Cut(page), "Intro_02");
  EXPECT_EQ(page.showPhase(), Phase::Shown);
  EXPECT_FALSE(PageIntroFirst::SkipIntro);
  EXPECT_EQ(closeEvents, 0);
}

TEST_F(IntroPagesTest, YesOnTheFirstIntroGoesStraightToTheMainGameBehindAFadeThatGoesByItself) {
  PageIntroFirst& page = OpenFirst();
  Kestovar::PopupMessage& dialog = AskSkip(page);
  EXPECT_TRUE(h.Tap(*dialog.YesBtn));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(PageIntroFirst::SkipIntro);
  EXPECT_EQ(closeEvents, 0) << "no close event: the tutorial is passed over";
  EXPECT_NE(page.showPhase(), Phase::Shown);
  EXPECT_TRUE(overlay().isBlack);
  PopupDimFadeInOut* fade = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (fade = ui().GetUI<PopupDimFadeInOut>()) != nullptr; }, 1));
  // The mode changes once the fade has been up for a while, so the test first waits for the fade
  // and then for the change. The fade must afterwards hide itself, since nothing here closes it.
  ASSERT_TRUE(h.StepUntil([&] { return !modeChanges.empty(); }, 2));
  EXPECT_EQ(modeChanges, std::vector<GameType>{GameType::Main});
  EXPECT_EQ(root->CurGameType, GameType::Main);
  EXPECT_TRUE(h.StepUntil([&] { return !fade->gameObject().activeSelf(); }, 2)) << "the fade hides itself";
  // Long enough for the remaining cuts and the automatic end to have come due, had the skipped
  // intro kept running. The mode must still have changed just once.
  h.StepSeconds(PageIntroFirst::AutoEndDelay * 6);
  EXPECT_EQ(modeChanges.size(), 1u);
}

TEST_F(IntroPagesTest, AfterASkippedFirstIntroTheSecondOpensAtItsClose) {
  PageIntroFirst& first = OpenFirst();
  EXPECT_TRUE(h.Tap(*AskSkip(first).YesBtn));
  h.StepSeconds(1);
  // The village has loaded behind the overlay, which its launch chain takes away.
  overlay().Hide(true, 0);
  // SkipIntro is a static of the first page, so it outlives that page. The second intro reads it
  // and opens at count 3 in Intro_Skip, with the end button usable from the start, and has to stay
  // there however long it is left.
  PageIntro& second = OpenSecond();
  EXPECT_EQ(second.cnt, 3);
  EXPECT_EQ(Cut(second), "Intro_Skip");
  EXPECT_TRUE(second.EndBtn->interactable());
  h.StepSeconds(Kestovar::IntroPage::CutLength * 3);
  EXPECT_EQ(Cut(second), "Intro_Skip");
  EXPECT_TRUE(h.Tap(*second.EndBtn));
  EXPECT_EQ(secondClosed, 1);
}

TEST_F(IntroPagesTest, TheSecondIntrosLastCutLetsTheEndButtonBeUsed) {
  PageIntro& page = OpenSecond();
  EXPECT_EQ(page.cnt, 1);
  EXPECT_FALSE(page.EndBtn->interactable());
  // This intro has three cuts, so the last one begins after two cut lengths, and that is when the
  // end button is freed.
  ASSERT_TRUE(h.StepUntil([&] { return page.cnt == 3; }, Kestovar::IntroPage::CutLength * 2 + 0.5));
  EXPECT_EQ(Cut(page), "Intro_03");
  EXPECT_TRUE(page.EndBtn->interactable());
  EXPECT_TRUE(h.Tap(*page.EndBtn));
  EXPECT_EQ(secondClosed, 1);
}

TEST_F(IntroPagesTest, TheSecondIntroCountsOnToFiveAfterItsCutsAndClosesThere) {
  PageIntro& page = OpenSecond();
  page.PageSkipBtn->onClick.Invoke();
  page.PageSkipBtn->onClick.Invoke();
  h.Step();
  ASSERT_EQ(Cut(page), "Intro_03");
  // Cleared just before the two clicks that go past the last cut, so the warning count covers them
  // and nothing earlier.
  h.ClearLogs();
  page.PageSkipBtn->onClick.Invoke();
  page.PageSkipBtn->onClick.Invoke();
  h.Step();
  EXPECT_EQ(page.cnt, 5);
  EXPECT_EQ(Cut(page), "Intro_03") << "the states it lacks move nothing";
  EXPECT_EQ(h.CountLogs(engine::LogType::Warning), 0) << "tapping on past the last cut is ordinary play";
  EXPECT_EQ(secondClosed, 0);
  // The count goes 3, 4, 5 while the picture stays on Intro_03; the next click, made at 5, is the
  // one that closes.
  page.PageSkipBtn->onClick.Invoke();
  EXPECT_EQ(secondClosed, 1);
  EXPECT_FALSE(page.SkipBtn->gameObject().activeSelf());
}

TEST_F(IntroPagesTest, YesOnTheSecondIntroJumpsToItsClose) {
  PageIntro& page = OpenSecond();
  EXPECT_TRUE(h.Tap(*AskSkip(page).YesBtn));
  h.Step();
  EXPECT_EQ(page.cnt, 3);
  EXPECT_EQ(Cut(page), "Intro_Skip");
  EXPECT_TRUE(page.EndBtn->interactable());
  // Yes only jumps to the closing state here; the close action still waits for the end button. The
  // skip flag belongs to the first intro and stays false.
  EXPECT_EQ(secondClosed, 0);
  EXPECT_FALSE(PageIntroFirst::SkipIntro);
}

TEST_F(IntroPagesTest, TheShippedStartFadesIntoTheTutorialWhenTheIntroEnds) {
  int opened = 0;
  int faded = 0;
  // Runs the root's own opener in place of the fixture's helper, with one callback for the page
  // opening and one for the fade being up.
  root->introOpener([&] { ++opened; }, [&] { ++faded; });
  PageIntroFirst& page = Shown<PageIntroFirst>();
  EXPECT_EQ(opened, 1);
  // Four clicks reach cut 5 and the fifth ends the intro, which is what starts the fade.
  for (int i = 0; i < 5; ++i) page.PageSkipBtn->onClick.Invoke();
  ASSERT_TRUE(h.StepUntil([&] { return faded == 1; }, 2));
  auto* fade = ui().GetUI<PopupDimFadeInOut>();
  ASSERT_NE(fade, nullptr);
  h.StepSeconds(3);
  EXPECT_EQ(fade->showPhase(), Phase::Shown) << "the fade stays until the tutorial battle takes it";
  EXPECT_EQ(faded, 1);
}

}  // namespace
}  // namespace screenstest
