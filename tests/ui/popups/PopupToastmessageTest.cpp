/*
 * Checks the life of the one-line toast, which shows, stays and hides with no input. A new request
 * reuses the same instance and replaces the line, even while the old one is hiding. Close
 * listeners are told when the hide begins, whereas the object is deactivated when it ends, so the
 * tests look at both moments. The rich variant is held to the same total length.
 */
#include "ui/popups/PopupToastmessage.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/ui/popups/SharedPopupsFixture.h"
#include "ui/popups/PopupToastMessageRich.h"

namespace {

using Kestovar::PopupToastmessage;

class PopupToastmessageTest : public SharedPopupsFixture {};

// Time from opening to deactivation for one undisturbed toast; the tests add a margin where they
// wait for the end.
constexpr double kWholeToast =
    PopupToastmessage::kShowLength + PopupToastmessage::kStayLength + PopupToastmessage::kHideLength;

TEST_F(PopupToastmessageTest, ASecondRequestWhileShownReplacesTheLineOnTheSameInstance) {
  PopupToastmessage* first = Open<PopupToastmessage>([](PopupToastmessage& t) { t.ShowToast("first"); });
  ASSERT_NE(first, nullptr);
  h.StepSeconds(0.5);
  PopupToastmessage* second = Open<PopupToastmessage>([](PopupToastmessage& t) { t.ShowToast("second"); });
  EXPECT_EQ(second, first);
  EXPECT_EQ(first->message->text(), "second");
  EXPECT_TRUE(first->gameObject().activeSelf());
}

TEST_F(PopupToastmessageTest, HidingOnItsOwnStillTellsTheListenersAndThenDeactivates) {
  int closed = 0;
  PopupToastmessage* toast =
      Open<PopupToastmessage>([](PopupToastmessage& t) { t.ShowToast("hello"); }, [&] { ++closed; });
  // Stops 0.1 s before the hide starts; the next step of 0.2 s crosses that point.
  h.StepSeconds(PopupToastmessage::kShowLength + PopupToastmessage::kStayLength - 0.1);
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(toast->gameObject().activeSelf());
  h.StepSeconds(0.2);  // into "Hide"
  EXPECT_EQ(closed, 1);
  h.StepSeconds(PopupToastmessage::kHideLength + 0.1);
  EXPECT_FALSE(toast->gameObject().activeSelf());
  // The listener was already told at the start of the hide, so deactivation must not tell it
  // again.
  EXPECT_EQ(closed, 1);
}

TEST_F(PopupToastmessageTest, ARequestWhileItHidesShowsTheNewLineForAWholeToast) {
  int firstClosed = 0, secondClosed = 0;
  PopupToastmessage* toast = Open<PopupToastmessage>([](PopupToastmessage& t) { t.ShowToast("first"); },
                                                     [&] { ++firstClosed; });
  h.StepSeconds(PopupToastmessage::kShowLength + PopupToastmessage::kStayLength + 0.05);  // hiding
  ASSERT_EQ(firstClosed, 1);
  PopupToastmessage* again = Open<PopupToastmessage>([](PopupToastmessage& t) { t.ShowToast("again"); },
                                                     [&] { ++secondClosed; });
  ASSERT_EQ(again, toast);
  // Past the moment when the old hide would have ended and switched the toast off.
  h.StepSeconds(PopupToastmessage::kHideLength + 0.1);
  EXPECT_TRUE(toast->gameObject().activeSelf()) << "the new line is not cut short by the old hide";
  EXPECT_EQ(toast->message->text(), "again");
  h.StepSeconds(kWholeToast);
  EXPECT_FALSE(toast->gameObject().activeSelf());
  // Each listener belongs to its own request: the first was told before the second request came,
  // and is not told again when the second line ends.
  EXPECT_EQ(firstClosed, 1);
  EXPECT_EQ(secondClosed, 1);
}

TEST_F(PopupToastmessageTest, TheToastDrawsAboveThePopupsAndLeavesTheBackKeyToThem) {
  PopupToastmessage* toast = Open<PopupToastmessage>([](PopupToastmessage& t) { t.ShowToast("x"); });
  EXPECT_EQ(toast->canvas()->sortingLayerName(), Kestovar::UISystem::STR_SORTINGLAYER_TOP);
  // The toast is not counted as an open popup, so it does not take the back key from a real one.
  EXPECT_EQ(ui.GetOpenPopupCount(), 0);
}

TEST_F(PopupToastmessageTest, TheRichToastShowsMarkupAndEndsTheSameWay) {
  auto* toast = Open<Kestovar::PopupToastMessageRich>(
      [](Kestovar::PopupToastMessageRich& t) { t.ShowToast("<color=#ff0000>red</color>"); });
  ASSERT_NE(toast, nullptr);
  // With richText on, the tags stay in the stored string and are interpreted when drawn.
  EXPECT_TRUE(toast->message->richText);
  EXPECT_EQ(toast->message->text(), "<color=#ff0000>red</color>");
  h.StepSeconds(kWholeToast + 0.2);
  EXPECT_FALSE(toast->gameObject().activeSelf());
}

}  // namespace
