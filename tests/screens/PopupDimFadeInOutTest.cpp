/*
 * Checks when the dim fade runs its action and its close callback, measured against the popup's
 * show phases. Both callbacks write a line stamped with the current frame into a shared journal,
 * while the tests advance the engine one frame at a time. Comparing those stamps with the frame in
 * which a phase was first seen pins each callback to an exact step. A test opens the fade, steps
 * to a phase, then compares the journal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "screens/PopupDimFadeInOut.h"
#include "tests/screens/ScreensTestBed.h"
#include "ui/UISystem.h"

namespace screenstest {
namespace {

class PopupDimFadeInOutTest : public ScreensTestBed {
 protected:
  // Opens the fade as the callers do, recording in which frame its action and its close ran.
  void Open(bool autoHide, const std::string& tag) {
    ui().OpenUI<PopupDimFadeInOut>(
        [this, autoHide, tag](PopupDimFadeInOut& fade) {
          fade.Init([this, tag] { Note(tag + " shown"); }, autoHide);
        },
        [this, tag] { Note(tag + " closed"); });
  }
  void Note(const std::string& what) { journal.push_back(what + " @" + std::to_string(frame)); }
  PopupDimFadeInOut* Fade() { return ui().GetUI<PopupDimFadeInOut>(); }
  // Steps until the fade's phase is `phase`, at most two seconds; the frame it got there.
  int StepTo(Kestovar::UIBase::ShowPhase phase) {
    for (int i = 0; i < 120; ++i) {
      Step();
      if (Fade() && Fade()->showPhase() == phase) return frame;
    }
    // Frames count from 1, so -1 cannot be taken for a reached frame; callers check for a result
    // above 0.
    return -1;
  }
  void Step() {
    // Counted before the engine steps, so a callback that runs inside the step carries the same
    // number StepTo returns for it.
    ++frame;
    h.Step();
  }
  bool Noted(const std::string& entry) const {
    return std::find(journal.begin(), journal.end(), entry) != journal.end();
  }

  int frame = 0;
  std::vector<std::string> journal;
};

TEST_F(PopupDimFadeInOutTest, AnAutomaticFadeRunsItsActionAndStartsHidingInTheStepItsShowEnds) {
  Open(true, "first");
  const int hiding = StepTo(Kestovar::UIBase::ShowPhase::Hiding);
  ASSERT_GT(hiding, 0);
  EXPECT_TRUE(Noted("first shown @" + std::to_string(hiding)));
  EXPECT_FALSE(Noted("first closed @" + std::to_string(hiding))) << "the close waits for the end of the hide";
  const int gone = StepTo(Kestovar::UIBase::ShowPhase::Hidden);
  ASSERT_GT(gone, hiding);
  EXPECT_FALSE(Fade()->gameObject().activeSelf());
  EXPECT_EQ(journal, (std::vector<std::string>{"first shown @" + std::to_string(hiding),
                                               "first closed @" + std::to_string(gone)}));
  EXPECT_EQ(ui().GetOpenPopupCount(), 0);
}

TEST_F(PopupDimFadeInOutTest, AFadeThatIsNotAutomaticStaysUntilItsOwnerHidesIt) {
  Open(false, "kept");
  ASSERT_GT(StepTo(Kestovar::UIBase::ShowPhase::Shown), 0);
  // 180 frames is longer than the 120 StepTo allows, enough for an automatic fade to have left.
  for (int i = 0; i < 180; ++i) Step();
  EXPECT_EQ(Fade()->showPhase(), Kestovar::UIBase::ShowPhase::Shown);
  EXPECT_EQ(journal.size(), 1u);
  Fade()->Hide();
  EXPECT_EQ(journal.size(), 1u) << "not when the hide starts";
  const int gone = StepTo(Kestovar::UIBase::ShowPhase::Hidden);
  ASSERT_GT(gone, 0);
  EXPECT_TRUE(Noted("kept closed @" + std::to_string(gone)));
}

TEST_F(PopupDimFadeInOutTest, TheCachedFadeOpenedAgainWithANewInitBehavesTheSame) {
  Open(true, "first");
  ASSERT_GT(StepTo(Kestovar::UIBase::ShowPhase::Hidden), 0);
  // Only the journal is emptied while the frame count runs on, so a late callback from the first
  // opening would break the exact comparison below.
  journal.clear();
  Open(true, "second");
  const int hiding = StepTo(Kestovar::UIBase::ShowPhase::Hiding);
  const int gone = StepTo(Kestovar::UIBase::ShowPhase::Hidden);
  ASSERT_GT(hiding, 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"second shown @" + std::to_string(hiding),
                                               "second closed @" + std::to_string(gone)}));
}

TEST_F(PopupDimFadeInOutTest, AnEmptyActionIsSkippedAndTheFadeStillGoes) {
  // No close callback is passed either, so the fade has to reach Hidden with nothing to call.
  ui().OpenUI<PopupDimFadeInOut>([](PopupDimFadeInOut& fade) { fade.Init({}, true); });
  EXPECT_GT(StepTo(Kestovar::UIBase::ShowPhase::Hidden), 0);
  EXPECT_EQ(Errors(), 0);
}

}  // namespace
}  // namespace screenstest
