/*
 * Checks the hero popup that is opened without a slot: its card row, its level-up button and the
 * gains it shows after a level-up. The Hero helper sets level, cards and lock before Popup opens
 * the view, whose Init reads them. Some tests go through the real level-up popup, while others
 * change the hero's data directly to reach a state without it. Prices in these tables are 10 cards
 * at level 1, 15 at level 2 and none at level 3.
 */
#include <gtest/gtest.h>

#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/PlayerContext.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroUpgrade.h"
#include "engine/system/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorUtility.h"
#include "heroes_shop/ItemHeroInfo.h"
#include "heroes_shop/PopupHeroInfo.h"
#include "heroes_shop/PopupHeroUpgrade.h"
#include "heroes_shop/PopupInsufficient.h"
#include "tests/heroes_shop/ShopScreensFixture.h"

namespace {

using Kestovar::Utility;

class PopupHeroInfoTest : public ShopScreensFixture {
 protected:
  PopupHeroInfoTest() {
    HeroPopupTables();
    FighterRow(1, 2);
  }
  HeroData& Hero(int level, int cards, bool locked = false) { return *OwnedHero(1, level, cards, locked); }
  PopupHeroInfo& Popup() {
    return Open<PopupHeroInfo>([](PopupHeroInfo& p) { p.Init(1); });
  }
  std::string Plus(const std::string& text) {
    return "<color=#" + engine::ui::ColorUtility::ToHtmlStringRGB({0, 1, 0, 1}) + ">" + text + "</color>";
  }
};

TEST_F(PopupHeroInfoTest, TheCardRowFollowsTheNextLevelsPrice) {
  struct Case {
    int level, cards;
    bool locked;
    std::string text;
    bool usable, dot;
  };
  // The row's text, button and dot follow different rules. At the highest level the price reads 0,
  // which means no next level and not a price already met, so 7 cards light no dot. The lock
  // blocks the button but leaves the dot on.
  const Case cases[] = {
      {1, 4, false, "4/10", true, false},  // short of cards: the tap still offers the shortfall
      {1, 12, false, "12/10", true, true}, {2, 15, false, "15/15", true, true},
      {3, 7, false, "7/0", false, false},   // the highest level
      {1, 12, true, "12/10", false, true},  // a locked hero shows its cards but cannot level up
  };
  for (const Case& c : cases) {
    Hero(c.level, c.cards, c.locked);
    PopupHeroInfo& popup = Popup();
    EXPECT_EQ(TextOf(popup.upBtnCardText), c.text) << c.level << " " << c.cards;
    EXPECT_EQ(popup.upBtn->interactable(), c.usable) << c.level << " " << c.cards;
    EXPECT_EQ(On(popup.upRedDot.get()), c.dot) << c.level << " " << c.cards;
    EXPECT_FALSE(On(&popup.recoveryBtn->gameObject()));
    EXPECT_EQ(TextOf(popup.upCountText), "Left 10");
  }
}

TEST_F(PopupHeroInfoTest, CardsGainedWhileOpenReachTheRow) {
  HeroData& hero = Hero(1, 4);
  PopupHeroInfo& popup = Popup();
  // The gain brings 4 cards to exactly 10, and meeting the price is enough for the dot. This popup
  // follows card gains while open, unlike PopupHeroChoice.
  hero.IncreaseCard(6);
  EXPECT_EQ(TextOf(popup.upBtnCardText), "10/10");
  EXPECT_TRUE(On(popup.upRedDot.get()));
}

TEST_F(PopupHeroInfoTest, TooFewCardsOpensTheShortfallOnly) {
  HeroData& hero = Hero(1, 4);
  PopupHeroInfo& popup = Popup();
  popup.upBtn->onClick.Invoke();
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupInsufficient>() != nullptr; }, 3));
  // The refused tap has to leave the hero as it was, with no level gained and no card spent.
  EXPECT_EQ(hero.Level, 1);
  EXPECT_EQ(hero.CardCount, 4);
  EXPECT_FALSE(On(popup.upgradeObjectList[0].get()));
}

TEST_F(PopupHeroInfoTest, ASecondLevelUpShowsItsGainOverTheFirst) {
  HeroData& hero = Hero(1, 0);
  PopupHeroInfo& popup = Popup();
  // This is a copy, so it keeps the first values when hero.stats is replaced below.
  const BaseStat start = hero.stats;
  // Writing the stats directly stands for a level-up with known gains: 10 attack, 100 hit points
  // and 60 less recovery time.
  hero.stats = BaseStat(start.atk + 10, start.hp + 100, start.hpr - 60);
  popup.SetUpgradeEffect(true);
  EXPECT_TRUE(On(popup.upgradeObjectList[0].get()));
  auto stat = [](long long v) { return Utility::CalculateStatToString(engine::BigInteger(v)); };
  const int atk0 = ProjectUtility::GetHeroAttackValue(start.atk, 1);
  EXPECT_EQ(TextOf(popup.heroInfo->atkText), stat(atk0) + " " + Plus("(+" + stat(10) + ")"));
  // A shorter recovery time is the improvement here, so the gain is shown with a minus sign.
  EXPECT_EQ(TextOf(popup.heroInfo->hprText),
            Utility::GetTimeStringFormattingShort(start.hpr) + " " +
                Plus("(-" + Utility::GetTimeStringFormattingShort(60) + ")"));
  hero.stats = BaseStat(start.atk + 15, start.hp + 130, start.hpr - 90);
  popup.SetUpgradeEffect(true);
  // The gain counts from the stats shown last, not from the first ones. Attack is now 15 over the
  // start, of which 10 was shown before, so the text reads the start plus 10 with a gain of 5. Hit
  // points work the same way: 130 less 100 gives 30.
  EXPECT_EQ(TextOf(popup.heroInfo->atkText), stat(atk0 + 10) + " " + Plus("(+" + stat(5) + ")"));
  EXPECT_EQ(TextOf(popup.heroInfo->hpText),
            stat(engine::RoundHalfEvenToInt(start.hp + 100)) + " " + Plus("(+" + stat(30) + ")"));
  // A new visit hides the level-up objects again.
  popup.Init(1);
  EXPECT_FALSE(On(popup.upgradeObjectList[0].get()));
}

}  // namespace

namespace {

// Unnamed namespaces in one source file are the same namespace, so the fixture from the block
// above can be used here.
TEST_F(PopupHeroInfoTest, EnoughCardsOpenTheLevelUpAndItsCloseShowsTheGain) {
  HeroData& hero = Hero(1, 12);
  PopupHeroInfo& popup = Popup();
  popup.upBtn->onClick.Invoke();
  ASSERT_TRUE(h.StepUntil([&] { return Shown<PopupHeroUpgrade>() != nullptr; }, 3));
  h.StepSeconds(3);
  Shown<PopupHeroUpgrade>()->OnClickOkBtn();
  // The gain belongs to the return from the level-up popup, so the test waits until that popup has
  // gone before it reads this one.
  ASSERT_TRUE(h.StepUntil([&] { return Shown<PopupHeroUpgrade>() == nullptr; }, 5));
  h.Step(2);
  EXPECT_EQ(hero.Level, 2);
  EXPECT_TRUE(On(popup.upgradeObjectList[0].get()));
  EXPECT_EQ(TextOf(popup.upBtnCardText), std::to_string(hero.CardCount) + "/15");
  EXPECT_NE(TextOf(popup.heroInfo->atkText).find("(+"), std::string::npos);
}

// A level-up is made while the level-up popup is on top, and that popup hides over this one: a tap
// here before it has gone asks the price of the level after the new one.
TEST_F(PopupHeroInfoTest, ALevelRisenWhileOpenSetsThePriceOfTheLevelAfterIt) {
  // The count of 22 is chosen to tell the two prices apart. The level-up spends 10 and leaves 12,
  // which would still cover the old price of 10 but not the new one of 15. A popup holding on to
  // the old price would open the level-up instead of the shortfall.
  HeroData& hero = Hero(1, 22);
  PopupHeroInfo& popup = Popup();
  hero.IncreaseLevel(1);
  ASSERT_EQ(hero.Level, 2);
  EXPECT_EQ(TextOf(popup.upBtnCardText), "12/15");
  popup.upBtn->onClick.Invoke();
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupInsufficient>() != nullptr; }, 3));
  EXPECT_EQ(Shown<PopupHeroUpgrade>(), nullptr);
  EXPECT_EQ(hero.Level, 2);
  EXPECT_EQ(hero.CardCount, 12);
}

}  // namespace
