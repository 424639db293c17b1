/*
 * Steps the reward popup through time and checks the order of its stages: boxes appear one after
 * another, fly and land, and then the hero cards take over. The tests open it through several Init
 * forms and read its public arrays directly. Wallet amounts can be checked right after opening
 * because they are granted up front, while currency releases show up in the fixture's log, read
 * through Count, once time has been stepped. The hero forms are checked for card order, spacing
 * and overflow.
 */
#include "ui/popups/PopupItemContentReward.h"

#include <gtest/gtest.h>

#include "tests/ui/popups/SharedPopupsFixture.h"
#include "ui/popups/ItemCardHeroReward.h"
#include "ui/popups/ItemContentReward.h"

namespace {

using Kestovar::PopupItemContentReward;

// Seeds four heroes whose second number is the grade that the ordering test sorts by: 11 and 13
// share grade 3, so the mark has to decide between them.
class PopupItemContentRewardTest : public SharedPopupsFixture {
 protected:
  PopupItemContentRewardTest() {
    auto marks = std::make_unique<NewHeroMarks>();
    // The raw pointer is kept because the unique_ptr is moved away on the next line, and the
    // ordering test still has to mark heroes.
    this->marks = marks.get();
    root.Replace<GameNotificationSystem>(std::move(marks));
    Hero(7, 2);
    Hero(11, 3);
    Hero(12, 1);
    Hero(13, 3);
  }
  bool BoxShown(PopupItemContentReward& p, int i) { return p.itemArr[i]->gameObject().activeSelf(); }
  bool CardShown(PopupItemContentReward& p, int i) { return p.cardList[i]->gameObject().activeSelf(); }
  // Steps frame by frame until pred holds; the seconds it took.
  double Until(const std::function<bool()>& pred, double max = 10) {
    // The condition is tested before the first step, so one that already holds returns 0 and moves
    // no time. The limit ends the loop if it never holds, and the caller's time check then fails
    // instead of hanging.
    double t = 0;
    while (!pred() && t < max) {
      h.Step();
      t += 1.0 / 60;
    }
    return t;
  }
  NewHeroMarks* marks = nullptr;
};

TEST_F(PopupItemContentRewardTest, TwoCurrenciesAndAHeroOpenFlyLandAndThenTheCardsCome) {
  mode().Money().Value(engine::BigInteger(1000));
  user().Cash.Value(10);
  std::vector<std::string> pauses;
  PopupItemContentReward* popup = Open<PopupItemContentReward>([&](PopupItemContentReward& p) {
    p.customGemInfo.GetIconPos = [] { return engine::Vector3{5, 5, 0}; };
    p.customGemInfo.SetPause = [&](bool pause) { pauses.push_back(pause ? "freeze" : "unfreeze"); };
    // The three lists run in parallel: 500 of currency 1, 20 of currency 3, and hero 7 under type
    // 2.
    p.Init(std::vector<int>{1, 1, 2}, std::vector<int>{1, 3, 7}, std::vector<int>{500, 20, 1});
  });
  ASSERT_NE(popup, nullptr);
  // Everything is granted before the opening; the top bar holds each currency back.
  EXPECT_EQ(Money(), engine::BigInteger(1500));
  EXPECT_EQ(user().Cash.Value(), 30);
  EXPECT_EQ(Count("hold 1 -500"), 1);
  EXPECT_EQ(Count("hold 3 -20"), 1);
  // Three entries but two boxes, since the hero is shown as a card.
  EXPECT_EQ(popup->activeCount, 2);
  EXPECT_TRUE(popup->playHeroAni);
  ASSERT_FALSE(pauses.empty());
  EXPECT_EQ(pauses.back(), "freeze");

  EXPECT_TRUE(BoxShown(*popup, 0));
  EXPECT_FALSE(BoxShown(*popup, 1));
  const double second = Until([&] { return BoxShown(*popup, 1); });
  EXPECT_NEAR(second, 0.3, 0.03);
  const engine::Vector3 start = popup->itemArr[1]->transform().position();
  h.StepSeconds(0.45);
  EXPECT_EQ(popup->itemArr[1]->transform().position().x, start.x);  // not flying yet
  // Both land together 0.5 s into their flight, releasing their own currency.
  const double landed = Until([&] { return Count("release 1 3") == 1; });
  // Until counts from its own start, so the 0.45 s already stepped is added: half a second of rest
  // plus half a second of flight after the second box appears.
  EXPECT_NEAR(0.45 + landed, 1.0, 0.05);
  EXPECT_EQ(Count("release 1 1"), 1);
  EXPECT_FALSE(BoxShown(*popup, 0));
  EXPECT_FALSE(BoxShown(*popup, 1));
  EXPECT_EQ(pauses.back(), "unfreeze");
  // The card sequence begins only now.
  EXPECT_TRUE(CardShown(*popup, 0));
  EXPECT_EQ(popup->cardList[0]->heroIdx, 7);
  EXPECT_EQ(popup->flyCardCount, 1);
  h.StepSeconds(3);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(Errors(), 0);
}

TEST_F(PopupItemContentRewardTest, CardsReadByGradeThenUnmarkedFirstAndSpreadAcrossTheCentre) {
  marks->Mark(11);
  PopupItemContentReward* popup =
      Open<PopupItemContentReward>([](PopupItemContentReward& p) { p.Init(std::vector<int>{11, 12, 13}, true); });
  ASSERT_NE(popup, nullptr);
  // Heroes 13 and 11 have grade 3 and come before 12 with grade 1. Hero 11 is marked, so it falls
  // behind 13.
  EXPECT_EQ(popup->heroList, (std::vector<int>{13, 11, 12}));
  EXPECT_TRUE(CardShown(*popup, 0));
  EXPECT_FALSE(CardShown(*popup, 1));
  Until([&] { return CardShown(*popup, 2); });
  h.StepSeconds(0.15);  // the cards have slid apart; none has started to fly
  // Cards are filled from the end of heroList, and card 0 sits furthest right. On screen the row
  // therefore reads 13, 11, 12 from left to right, the order of the list.
  EXPECT_EQ(popup->cardList[0]->heroIdx, 12);
  EXPECT_EQ(popup->cardList[1]->heroIdx, 11);
  EXPECT_EQ(popup->cardList[2]->heroIdx, 13);
  EXPECT_FLOAT_EQ(popup->cardList[0]->transform().localPosition().x, 30);
  EXPECT_FLOAT_EQ(popup->cardList[1]->transform().localPosition().x, 0);
  EXPECT_FLOAT_EQ(popup->cardList[2]->transform().localPosition().x, -30);
  h.StepSeconds(3);
  EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(PopupItemContentRewardTest, CardPositionsUseRealDivisionSoTwoCardsSitSymmetrically) {
  struct Case {
    int count, i;
    float x;
  };
  // The expected values fit spacing x ((count - 1) / 2 - i). For two cards that is 30 x 0.5 = 15
  // and 30 x -0.5 = -15; whole-number division would give 0 and -30.
  for (const Case& c : {Case{2, 0, 15}, Case{2, 1, -15}, Case{3, 0, 30}, Case{3, 2, -30}, Case{4, 0, 45}, Case{1, 0, 0}})
    EXPECT_FLOAT_EQ(PopupItemContentReward::CardX(30, c.count, c.i), c.x) << c.count << " cards, card " << c.i;
}

TEST_F(PopupItemContentRewardTest, MoreHeroesThanCardsShowAndFlyOnlyTheCards) {
  std::vector<int> heroes;
  for (int i = 0; i < 7; ++i) {
    Hero(100 + i, 1);
    heroes.push_back(100 + i);
  }
  PopupItemContentReward* popup =
      Open<PopupItemContentReward>([&](PopupItemContentReward& p) { p.Init(heroes, false, true); });
  EXPECT_EQ(popup->flyCardCount, static_cast<int>(popup->cardList.size()));
  h.StepSeconds(4);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(Errors(), 0);
}

TEST_F(PopupItemContentRewardTest, EntriesBeyondTheBoxesAreGrantedAndTheirCountersReleasedAtOnce) {
  mode().Money().Value(engine::BigInteger(0));
  mode().Material().Value(0);
  PopupItemContentReward* popup = nullptr;
  std::vector<int> types(8, 1), idxs(8, 1), values(8, 10);
  idxs[6] = 2;  // energy, past the boxes
  values[6] = 4;
  popup = Open<PopupItemContentReward>([&](PopupItemContentReward& p) { p.Init(types, idxs, values); });
  const int boxes = static_cast<int>(popup->itemArr.size());
  ASSERT_EQ(boxes, 6);
  EXPECT_EQ(popup->activeCount, boxes);
  // Seven gold entries of 10 are granted, including the last one, which has no box.
  EXPECT_EQ(Money(), engine::BigInteger(70));
  EXPECT_EQ(mode().Material().Value(), 4);
  // Energy has no box to land: released now. Gold is released as its boxes land.
  EXPECT_EQ(Count("release 1 2"), 1);
  // The gold entry past the boxes causes no early release, because gold boxes are still on their
  // way.
  EXPECT_EQ(Count("release 1 1"), 0);
  h.StepSeconds(4);
  EXPECT_EQ(Count("release 1 1"), boxes);
  EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(PopupItemContentRewardTest, HeroFormsGrantNothingAndTheTreasureLineShowsOnlyWhenAsked) {
  PopupItemContentReward* popup = Open<PopupItemContentReward>([](PopupItemContentReward& p) {
    p.Init(7, true);
    p.ShowTreasureMsg(12);
  });
  EXPECT_EQ(stage().GetHero(7), nullptr);
  h.StepSeconds(0.4);
  EXPECT_TRUE(popup->treasureGemObj->activeSelf());
  h.StepSeconds(4);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  // The second opening never calls ShowTreasureMsg, so a line left on from the first would show
  // here. The check reads the first pointer and so relies on the instance being reused.
  Open<PopupItemContentReward>([](PopupItemContentReward& p) { p.Init(1, 1, engine::BigInteger(5)); });
  h.StepSeconds(0.4);
  EXPECT_FALSE(popup->treasureGemObj->activeSelf());
}

}  // namespace
