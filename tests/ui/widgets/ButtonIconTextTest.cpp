/*
 * Exercises a button widget that holds a callback for one click and can also lock itself after
 * that click. The fixture puts button, label and widget on one object and wires them by hand, with
 * OneClick on; tests about the callback alone switch it off. Clicks come from harness taps or from
 * direct calls to the handler, and the label is read back for the count formats.
 */
#include "core/Utility.h"
#include "engine/system/BigInteger.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/ui/widgets/WidgetTestBed.h"
#include "ui/widgets/ButtonIconText.h"

namespace {

class ButtonIconTextTest : public widgettest::WidgetTestBed {
 protected:
  ButtonIconTextTest() {
    auto& obj = Build("Reward", [](engine::GameObject& o) {
      Target(o);
      auto& b = o.AddComponent<engine::ui::Button>();
      auto& label = o.AddComponent<engine::ui::Text>();
      auto& w = o.AddComponent<ButtonIconText>();
      w.btn = &b;
      w.text = &label;
      w.OneClick = true;
    });
    widget = obj.GetComponent<ButtonIconText>();
  }
  ButtonIconText* widget = nullptr;
};

}  // namespace

TEST_F(ButtonIconTextTest, OneClickTakesOneClickUntilEnabledAgain) {
  int clicks = 0;
  widget->OnClick = [&] { ++clicks; };
  EXPECT_TRUE(h.Tap(*widget->GetBtn()));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(widget->GetBtn()->interactable());

  // A new callback is stored so that the unchanged count can only come from the locked button, not
  // from an empty callback.
  widget->OnClick = [&] { ++clicks; };
  h.Tap(*widget->GetBtn());  // the button refuses it
  EXPECT_EQ(clicks, 1);

  // Switching the object off and on unlocks the button. The callback stored above is still
  // waiting, so the next tap brings the count to 2.
  widget->gameObject().SetActive(false);
  widget->gameObject().SetActive(true);
  EXPECT_TRUE(widget->GetBtn()->interactable());
  EXPECT_TRUE(h.Tap(*widget->GetBtn()));
  EXPECT_EQ(clicks, 2);
}

// With OneClick off the button stays usable, but the first tap uses up the callback, so the second
// finds nothing to run.
TEST_F(ButtonIconTextTest, TheCallbackRunsOnlyForTheFirstClickAfterItWasSet) {
  widget->OneClick = false;
  int clicks = 0;
  widget->OnClick = [&] { ++clicks; };
  h.Tap(*widget->GetBtn());
  h.Tap(*widget->GetBtn());
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(widget->GetBtn()->interactable());
}

// The running callback stores its successor, so the widget must not clear the field after the
// call, or the successor would be lost. The third click finds it empty, hence 1, 2 and no more.
TEST_F(ButtonIconTextTest, ACallbackMaySetTheNextOne) {
  widget->OneClick = false;
  std::vector<int> order;
  widget->OnClick = [&] {
    order.push_back(1);
    widget->OnClick = [&] { order.push_back(2); };
  };
  widget->OnClickBtn();
  widget->OnClickBtn();
  widget->OnClickBtn();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(ButtonIconTextTest, CountsAreShortOrInFull) {
  widget->SetCnt(engine::BigInteger(1234567), false);
  EXPECT_EQ(widget->GetText()->text(), "1234567");
  widget->SetCnt(engine::BigInteger(1234567), true);
  EXPECT_EQ(widget->GetText()->text(),
            Kestovar::Utility::CalculateMoneyToString(engine::BigInteger(1234567)));
  // Guards the comparison above: it would also pass if the short form were just the full number.
  EXPECT_NE(widget->GetText()->text(), "1234567");
  widget->SetCnt("x5");
  EXPECT_EQ(widget->GetText()->text(), "x5");
}

// SetDataIconText changes the label to "7" and leaves the button locked, while SetData with 8 also
// unlocks it.
TEST_F(ButtonIconTextTest, SetDataEnablesTheButtonAndSetDataIconTextLeavesIt) {
  widget->SetBtnEnable(false);
  widget->SetDataIconText(Kestovar::Config::RewardType::Currency, 1, engine::BigInteger(7), false);
  EXPECT_FALSE(widget->GetBtn()->interactable());
  EXPECT_EQ(widget->GetText()->text(), "7");
  widget->SetData(Kestovar::Config::RewardType::Currency, 1, engine::BigInteger(8), false);
  EXPECT_TRUE(widget->GetBtn()->interactable());
  EXPECT_EQ(widget->GetText()->text(), "8");
}
