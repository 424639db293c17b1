/*
 * Checks the popup that shows one main quest with its progress, its rewards and its claim button.
 * A test describes the quest kind with Kind, writes the quest with the inherited Quest, sets the
 * counter with Count and opens the popup for an order. The popup can show a quest that is not the
 * current one, but the tests that claim call Create first so that the quest system has a current
 * quest. Tests tap the buttons or call the popup's own methods and then read the widgets and the
 * player's records.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Utility.h"
#include "data/player/QuestData.h"
#include "data/tables/QuestBasic.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/PopupquestDetail.h"
#include "progression/QuestType.h"
#include "tests/progression/QuestBed.h"
#include "ui/popups/ItemReward.h"

using engine::BigInteger;

namespace {

// Icons are not launched here, since only the popup and the granted amounts matter.
class QuestDetailTest : public questbed::QuestBed {
 protected:
  QuestDetailTest() {
    root->goodsFlightLauncher = [](const GameRoot::GoodsFlight&) {};
  }
  // An accumulated quest kind with its shortcut switch.
  void Kind(QuestType type, int shortcut) {
    // Unlike the inherited Basic, this row also has the shortcut switch and a description; the
    // type is always 2, so progress is read from the accumulated counter that Count sets.
    auto row = std::make_shared<Kestovar::QuestBasicData>();
    row->idx(static_cast<int>(type));
    row->type(2);
    row->shortcut(shortcut);
    row->desc("desc_" + std::to_string(static_cast<int>(type)));
    AddRow<Kestovar::QuestBasic>(row, std::to_string(static_cast<int>(type)));
  }
  void Count(QuestType type, long long value) {
    quest().GetAccQV(static_cast<int>(type)).Value(BigInteger(value));
  }
  PopupquestDetail& Open(int order) {
    ui().OpenUI<PopupquestDetail>([order](PopupquestDetail& p) { p.Set(order); });
    // Opening is given a second to finish before the popup is fetched, so a test reads widgets
    // that are already filled.
    h.StepSeconds(1);
    auto* popup = ui().GetUI<PopupquestDetail>();
    EXPECT_NE(popup, nullptr);
    return *popup;
  }
  static bool On(engine::Component* c) { return c && c->gameObject().activeSelf(); }
};

TEST_F(QuestDetailTest, TheClaimButtonAndTheShortcutFollowTheProgress) {
  // The claim button needs 5 of 5, and the shortcut shows only below the target and only if the
  // kind has one. The first case has a shortcut and still hides it, because the quest is complete.
  // 3 of 5 gives a slider of 0.6.
  struct Case {
    const char* name;
    QuestType type;
    int shortcut;
    long long count;
    float slider;
    bool claim, cut;
  } cases[] = {{"at the target", QuestType::CreateUnit, 1, 5, 1, true, false},
               {"below, with a shortcut", QuestType::StageClear, 1, 3, 0.6f, false, true},
               {"below, without one", QuestType::UpgradeUnit, 0, 3, 0.6f, false, false}};
  int order = 0;
  // All rows and counts are written before the first popup opens. The cases use different quest
  // types because each type has one counter.
  for (const Case& c : cases) {
    Kind(c.type, c.shortcut);
    Quest(++order, c.type, 5);
    Count(c.type, c.count);
  }
  order = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PopupquestDetail& p = Open(++order);
    EXPECT_FLOAT_EQ(p.Progress->value(), c.slider);
    EXPECT_EQ(On(p.Reward_btn.get()), c.claim);
    EXPECT_EQ(p.Reward_btn->interactable(), c.claim);
    EXPECT_EQ(On(p.Shortcut_btn.get()), c.cut);
    EXPECT_EQ(p.ProgressText->text(), std::to_string(c.count) + "/5");
    // Closed and given time to go, so the next case opens the popup afresh.
    p.Hide();
    h.StepSeconds(1);
  }
}

TEST_F(QuestDetailTest, MoneyQuestsWriteTheirNumbersAsMoney) {
  Kind(QuestType::MoneyGet, 1);
  Quest(1, QuestType::MoneyGet, 25000000);
  Count(QuestType::MoneyGet, 1500000);
  PopupquestDetail& p = Open(1);
  // Both sides of the slash go through the money format. The check below makes sure that the
  // format really changes these numbers, as the comparison would otherwise also hold for plain
  // digits.
  EXPECT_EQ(p.ProgressText->text(), Kestovar::Utility::CalculateMoneyToString(BigInteger(1500000)) + "/" +
                                        Kestovar::Utility::CalculateMoneyToString(BigInteger(25000000)));
  EXPECT_NE(p.ProgressText->text(), "1500000/25000000");
}

TEST_F(QuestDetailTest, TwoRewardsShowTwoItemsBesideTheQuestCoin) {
  Kind(QuestType::CreateUnit, 1);
  Quest(1, QuestType::CreateUnit, 5, {1, 1}, {3, 2}, {10, 20});
  PopupquestDetail& p = Open(1);
  // The popup has three reward items and the quest has two rewards, so the third is hidden. The
  // quest coin has an item of its own, type 3 and idx 2, and takes none of the three.
  ASSERT_EQ(p.rewards.size(), 3u);
  EXPECT_TRUE(On(p.rewards[0].get()));
  EXPECT_TRUE(On(p.rewards[1].get()));
  EXPECT_FALSE(On(p.rewards[2].get()));
  EXPECT_EQ(p.rewards[1]->idx, 2);
  EXPECT_EQ(p.questCoinReward->type, 3);
  EXPECT_EQ(p.questCoinReward->idx, 2);
}

TEST_F(QuestDetailTest, ATargetOfNothingReadsComplete) {
  Kind(QuestType::CreateUnit, 1);
  // With a target of 0 and no count set, the quest is complete from the start: the slider must be
  // full and the claim button shown.
  Quest(1, QuestType::CreateUnit, 0);
  PopupquestDetail& p = Open(1);
  EXPECT_FLOAT_EQ(p.Progress->value(), 1);
  EXPECT_TRUE(On(p.Reward_btn.get()));
}

TEST_F(QuestDetailTest, TheClaimButtonClaimsOnceHoweverOftenItIsTapped) {
  Kind(QuestType::CreateUnit, 1);
  Quest(1, QuestType::CreateUnit, 2, {1}, {3}, {10});
  Quest(2, QuestType::CreateUnit, 2, {1}, {3}, {10});
  quests().Create();
  // Quest 2 needs only 2, so a second claim that took whichever quest is current would succeed and
  // move the order to 3. The order of 2 and the single 10 gems below rule that out.
  Count(QuestType::CreateUnit, 9);  // enough for the next quest too
  PopupquestDetail& p = Open(1);
  const int gems = user().Cash.Value();
  p.Reward_btn->onClick.Invoke();
  EXPECT_FALSE(p.Reward_btn->interactable());
  // Invoke runs the click handlers directly and so may get past a disabled button; the direct call
  // after it skips the button altogether. The popup itself has to refuse both.
  p.Reward_btn->onClick.Invoke();
  p.CompleteQuest();
  EXPECT_EQ(quest().CurQuestOrder, 2);
  EXPECT_EQ(user().Cash.Value(), gems + 10);
  h.StepSeconds(1);
  EXPECT_FALSE(p.gameObject().activeSelf());
}

TEST_F(QuestDetailTest, AnOrderWithoutARowOnlyClearsTheIconAndAClaimOnlyHides) {
  Kind(QuestType::CreateUnit, 1);
  Quest(1, QuestType::CreateUnit, 5);
  quests().Create();
  // Quest 1 is complete and current, so it could be claimed if the popup still pointed to it.
  Count(QuestType::CreateUnit, 5);
  PopupquestDetail& p = Open(1);
  const std::string text = p.ProgressText->text();
  // A sprite is put in by hand, so the null check after Set proves that it was cleared and not
  // just never loaded.
  p.QuestIconFront->sprite(std::make_shared<engine::Sprite>());
  // Order 99 has no row: the icon is emptied, while the progress text of quest 1 stays as it was.
  p.Set(99);
  EXPECT_EQ(p.QuestIconFront->sprite(), nullptr);
  EXPECT_EQ(p.ProgressText->text(), text);
  // The popup now stands for order 99, so the claim fails although quest 1 is ready, and the popup
  // closes all the same.
  p.CompleteQuest();
  EXPECT_EQ(quest().CurQuestOrder, 1) << "nothing is claimed";
  h.StepSeconds(1);
  EXPECT_FALSE(p.gameObject().activeSelf());
}

}  // namespace
