/*
 * Opens the message dialog through its Show forms and checks labels, button visibility and what a
 * tap does. Show is called inside the opening callback, and OpenShown then waits until the
 * controls accept touches. A tap runs the matching action at once, while hiding takes further
 * stepped time, so the tests check the action first and the active state later. The reward form
 * adds a row with an icon and an amount, which the plain form has to leave hidden.
 */
#include "ui/popups/PopupMessage.h"

#include <gtest/gtest.h>

#include "core/Utility.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ui/popups/SharedPopupsFixture.h"

namespace {

using Kestovar::PopupMessage;

class PopupMessageTest : public SharedPopupsFixture {
 protected:
  PopupMessageTest() {
    Text("str_confirm", "OK");
    Text("str_button_cancel", "Cancel");
    Text("str_yes", "Yes");
  }
  PopupMessage* OpenShown(std::function<void(PopupMessage&)> fill) {
    PopupMessage* popup = Open<PopupMessage>(std::move(fill));
    h.StepSeconds(0.6);  // the show, and the touch lock of the controls
    return popup;
  }
  // The row is the parent of the image, so the whole row is tested and not just the icon.
  bool RewardRowShown(PopupMessage& p) { return p.RewardImg->transform().parent()->gameObject().activeSelf(); }
};

TEST_F(PopupMessageTest, DefaultsShowOneConfirmButtonThatRunsOnYesThenHides) {
  int yes = 0;
  PopupMessage* popup = OpenShown([&](PopupMessage& p) { p.Show("Title", "Message", PopupMessage::Type::ONE_BTN, [&] { ++yes; }); });
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->textTitle->text(), "Title");
  EXPECT_EQ(popup->textMessage->text(), "Message");
  EXPECT_EQ(popup->textYesBtn->text(), "OK");
  EXPECT_FALSE(popup->NoBtn->gameObject().activeSelf());
  EXPECT_FALSE(RewardRowShown(*popup));
  EXPECT_TRUE(h.Tap(*popup->YesBtn));
  EXPECT_EQ(yes, 1);
  h.StepSeconds(0.5);
  EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(PopupMessageTest, TwoButtonsAreLabelledAndANoWithoutActionJustCloses) {
  int yes = 0;
  // No action is given for the second button, so its tap has to cope with an empty function and
  // still close the dialog.
  PopupMessage* popup =
      OpenShown([&](PopupMessage& p) { p.Show("T", "M", PopupMessage::Type::TWO_BTN, [&] { ++yes; }); });
  EXPECT_EQ(popup->textYesBtn->text(), "OK");
  EXPECT_EQ(popup->textNoBtn->text(), "Cancel");
  EXPECT_TRUE(popup->NoBtn->gameObject().activeSelf());
  EXPECT_TRUE(h.Tap(*popup->NoBtn));
  h.StepSeconds(0.5);
  EXPECT_EQ(yes, 0);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(Errors(), 0);
}

TEST_F(PopupMessageTest, CustomKeysLabelTheButtons) {
  // The two empty actions are passed only to reach the key arguments, which come in the order yes,
  // then no.
  PopupMessage* popup =
      OpenShown([](PopupMessage& p) { p.Show("T", "M", PopupMessage::Type::TWO_BTN, {}, {}, "str_yes", "str_confirm"); });
  EXPECT_EQ(popup->textYesBtn->text(), "Yes");
  EXPECT_EQ(popup->textNoBtn->text(), "OK");
}

TEST_F(PopupMessageTest, WithClickHideFalseTheActionRunsOnEveryClickAndTheDialogStays) {
  int no = 0;
  PopupMessage* popup = OpenShown(
      [&](PopupMessage& p) { p.Show("T", "M", PopupMessage::Type::TWO_BTN, {}, [&] { ++no; }, "str_confirm", "str_button_cancel", false); });
  h.Tap(*popup->NoBtn);
  // The second tap follows with no time stepped between them, and still has to count.
  h.Tap(*popup->NoBtn);
  h.StepSeconds(0.5);
  EXPECT_EQ(no, 2);
  EXPECT_TRUE(popup->gameObject().activeSelf());
}

TEST_F(PopupMessageTest, RewardFormShowsTheShortMoneyTextForEveryKindOfReward) {
  struct Case {
    int type, idx;
    long long value;
  };
  for (const Case c : {Case{1, 1, 1234567}, Case{1, 3, 1500}, Case{3, 301, 25000}, Case{2, 7, 3}}) {
    // Folds type and idx into one number for the failure message: type 3 with idx 301 reads 3301.
    SCOPED_TRACE(c.type * 1000 + c.idx);
    PopupMessage* popup = OpenShown(
        [&](PopupMessage& p) { p.Show("T", "M", c.type, c.idx, engine::BigInteger(c.value)); });
    EXPECT_TRUE(RewardRowShown(*popup));
    EXPECT_EQ(popup->RewardText->text(), Kestovar::Utility::CalculateMoneyToString(engine::BigInteger(c.value)));
  }
  // Opened after the reward forms without hiding the dialog, so a row left on by the last of them
  // would be caught here.
  PopupMessage* popup = OpenShown([](PopupMessage& p) { p.Show("T", "M"); });
  EXPECT_FALSE(RewardRowShown(*popup));
}

TEST_F(PopupMessageTest, SetCustomOrderPutsTheCanvasAtThatOrder) {
  PopupMessage* popup = OpenShown([](PopupMessage& p) { p.Show("T", "M"); });
  // The order is set after the opening, so it has to replace whatever order the canvas was given
  // when it opened.
  popup->SetCustomOrder(30010);
  EXPECT_EQ(popup->canvas()->sortingOrder(), 30010);
}

}  // namespace
