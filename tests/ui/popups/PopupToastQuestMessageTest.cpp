/*
 * Tests the quest gauge alone and then inside its toast. StartAction shows the starting progress
 * at once, waits half a second, fills towards the target, switches to the completed look and
 * finally calls the end action. The toast passes its values to the gauge through SetNoti and adds
 * a last stage: it hides first and runs the caller's action afterwards. Times are checked by
 * stepping to points inside and after each stage, so a change to one delay affects several checks.
 */
#include "ui/popups/PopupToastQuestMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Utility.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/ui/popups/SharedPopupsFixture.h"
#include "ui/popups/HudQuestNotiComponent.h"

namespace {

using Kestovar::HudQuestNotiComponent;
using Kestovar::PopupToastQuestMessage;

class PopupToastQuestMessageTest : public SharedPopupsFixture {
 protected:
  // A gauge of its own on the UI root, outside any toast.
  HudQuestNotiComponent& Gauge() { return HudQuestNotiComponent::Build(*uiRoot); }
};

TEST_F(PopupToastQuestMessageTest, TheGaugeShowsItsStartAtOnceThenFillsCompletesAndEndsOnce) {
  Text("quest_title", "Build barracks");
  HudQuestNotiComponent& gauge = Gauge();
  int ended = 0;
  gauge.StartAction("quest_title", engine::BigInteger(1), engine::BigInteger(3), 1, [&] { ++ended; });
  EXPECT_EQ(gauge.questTitle->text(), "Build barracks");
  EXPECT_EQ(gauge.questTitle2->text(), "Build barracks");
  EXPECT_EQ(gauge.questGauge->text(), "1/3");
  // Whole percent: 33 of 100, not a third.
  EXPECT_FLOAT_EQ(gauge.questSlider->value(), 0.33f);
  EXPECT_TRUE(gauge.questNormal->activeSelf());
  EXPECT_FALSE(gauge.questComplete->activeSelf());

  h.StepSeconds(0.45);
  EXPECT_FLOAT_EQ(gauge.questSlider->value(), 0.33f) << "the fill waits half a second";
  // Now 0.75 s in: past the wait and in the middle of the fill, so the bar lies strictly between
  // start and full.
  h.StepSeconds(0.3);
  EXPECT_GT(gauge.questSlider->value(), 0.33f);
  EXPECT_LT(gauge.questSlider->value(), 1.0f);
  // At 1.05 s the bar is full and the completed look is on, but the end action still waits for the
  // completion animation.
  h.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(gauge.questSlider->value(), 1.0f);
  EXPECT_EQ(gauge.questGauge->text(), "3/3");
  EXPECT_FALSE(gauge.questNormal->activeSelf());
  EXPECT_TRUE(gauge.questComplete->activeSelf());
  EXPECT_TRUE(gauge.completeAni->CurrentState(0).IsName("ScaleShow"));
  EXPECT_EQ(ended, 0);
  h.StepSeconds(0.3);
  EXPECT_EQ(ended, 1);
  // Further time must not call the end action again.
  h.StepSeconds(2);
  EXPECT_EQ(ended, 1);
}

TEST_F(PopupToastQuestMessageTest, MoneyTypesUseTheShortFormAndAZeroTargetReadsFull) {
  struct Case {
    int type;
    long long start, end;
    std::string text;
    float bar;
  };
  using Kestovar::Utility;
  auto money = [](long long v) { return Utility::CalculateMoneyToString(engine::BigInteger(v)); };
  const std::vector<Case> cases = {
      {11, 1234567, 1500000, money(1234567) + "/" + money(1500000), 0.82f},
      {14, 999, 1000000, money(999) + "/" + money(1000000), 0.0f},
      {13, 1234567, 1500000, "1234567/1500000", 0.82f},
      // A target of nothing would divide by zero: the bar reads full instead.
      {1, 5, 0, "5/0", 1.0f},
      {11, 1500000, 0, money(1500000) + "/" + money(0), 1.0f},
  };
  for (const Case& c : cases) {
    HudQuestNotiComponent& gauge = Gauge();
    gauge.StartAction("q", engine::BigInteger(c.start), engine::BigInteger(c.end), c.type, {});
    EXPECT_EQ(gauge.questGauge->text(), c.text) << c.type << " " << c.start;
    EXPECT_FLOAT_EQ(gauge.questSlider->value(), c.bar) << c.type << " " << c.start;
  }
}

TEST_F(PopupToastQuestMessageTest, TheFillCountsInTheMoneyFormTowardsTheTarget) {
  HudQuestNotiComponent& gauge = Gauge();
  gauge.StartAction("q", engine::BigInteger(0), engine::BigInteger(2000000), 11, {});
  // Stops in the middle of the fill, when the count has left 0 but has not reached the target.
  h.StepSeconds(0.75);
  const std::string mid = gauge.questGauge->text();
  const std::string tail = "/" + Kestovar::Utility::CalculateMoneyToString(engine::BigInteger(2000000));
  // The sizes are unsigned, so if the text were shorter than the tail the subtraction below would
  // wrap round; the assertion stops the test first.
  ASSERT_GT(mid.size(), tail.size());
  EXPECT_EQ(mid.substr(mid.size() - tail.size()), tail);
  EXPECT_NE(mid, "0" + tail);
  h.StepSeconds(0.3);
  const std::string full = Kestovar::Utility::CalculateMoneyToString(engine::BigInteger(2000000));
  EXPECT_EQ(gauge.questGauge->text(), full + tail);
}

TEST_F(PopupToastQuestMessageTest, TheToastStartsItsGaugeHidesAtItsEndAndThenRunsTheEndActionOnce) {
  Text("quest_title", "Build barracks");
  std::vector<bool> activeAtEnd;
  // Set to null first because the action captures it by reference and could run before Open has
  // returned; the action tests it for that reason.
  PopupToastQuestMessage* toast = nullptr;
  toast = Open<PopupToastQuestMessage>([&](PopupToastQuestMessage& t) {
    t.SetNoti("quest_title", engine::BigInteger(3), engine::BigInteger(4), 1,
              [&] { activeAtEnd.push_back(toast && toast->gameObject().activeSelf()); });
  });
  ASSERT_NE(toast, nullptr);
  ASSERT_NE(toast->noti.get(), nullptr);
  EXPECT_EQ(toast->noti->questTitle->text(), "Build barracks");
  EXPECT_EQ(toast->noti->questGauge->text(), "3/4");
  EXPECT_FLOAT_EQ(toast->noti->questSlider->value(), 0.75f);
  h.StepSeconds(1.2);
  // At 1.2 s the gauge is already full, but the caller's action has to wait until the toast is
  // hidden.
  EXPECT_TRUE(activeAtEnd.empty());
  EXPECT_EQ(toast->noti->questGauge->text(), "4/4");
  EXPECT_TRUE(toast->noti->questComplete->activeSelf());
  h.StepSeconds(1.0);
  ASSERT_EQ(activeAtEnd.size(), 1u);
  // The action recorded the toast as inactive, which proves that it runs after the hide and not
  // before.
  EXPECT_FALSE(activeAtEnd[0]);
  h.StepSeconds(3);
  EXPECT_EQ(activeAtEnd.size(), 1u);
  // The stored action is cleared once it has run, so a later use of the toast cannot call it
  // again.
  EXPECT_FALSE(toast->end);
}

}  // namespace
