#include "ui/popups/PopupToastQuestMessage.h"

#include <gtest/gtest.h>

#include "core/Utility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/ui/popups/SharedPopupsFixture.h"

namespace {

using Kestovar::PopupToastQuestMessage;

class PopupToastQuestMessageTest : public SharedPopupsFixture {};

TEST_F(PopupToastQuestMessageTest, OnEndRunsOnceAfterTheToastIsInactive) {
  Text("quest_title", "Build barracks");
  std::vector<bool> activeAtEnd;
  PopupToastQuestMessage* toast = nullptr;
  toast = Open<PopupToastQuestMessage>([&](PopupToastQuestMessage& t) {
    t.SetNoti("quest_title", engine::BigInteger(3), engine::BigInteger(4), 1,
              [&] { activeAtEnd.push_back(toast && toast->gameObject().activeSelf()); });
  });
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->titleText->text(), "Build barracks");
  EXPECT_EQ(toast->gaugeText->text(), "3/4");
  EXPECT_FLOAT_EQ(toast->gauge->value(), 0.75f);
  h.StepSeconds(1.2);
  EXPECT_TRUE(activeAtEnd.empty());
  EXPECT_EQ(toast->gaugeText->text(), "4/4");
  EXPECT_TRUE(toast->completeObj->activeSelf());
  h.StepSeconds(1.0);
  ASSERT_EQ(activeAtEnd.size(), 1u);
  EXPECT_FALSE(activeAtEnd[0]);
  h.StepSeconds(3);
  EXPECT_EQ(activeAtEnd.size(), 1u);
  EXPECT_FALSE(toast->end);
}

TEST_F(PopupToastQuestMessageTest, MoneyQuestsShowTheShortMoneyTextAndAZeroTargetReadsFull) {
  PopupToastQuestMessage* toast = Open<PopupToastQuestMessage>([](PopupToastQuestMessage& t) {
    t.SetNoti("q", engine::BigInteger(1500000), engine::BigInteger(0), PopupToastQuestMessage::kMoneyQuestTypeA, {});
  });
  EXPECT_EQ(toast->gaugeText->text(), Kestovar::Utility::CalculateMoneyToString(engine::BigInteger(1500000)) + "/" +
                                          Kestovar::Utility::CalculateMoneyToString(engine::BigInteger(0)));
  EXPECT_FLOAT_EQ(toast->gauge->value(), 1.0f);
}

}  // namespace
