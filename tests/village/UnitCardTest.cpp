#include <gtest/gtest.h>

#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/village/CardFixture.h"
#include "ui/widgets/ButtonPressed.h"
#include "village/InGameBeggar.h"

// The unit card of the production panels: one purchase per press, the unit joining its army when
// its walker is ready, and the covers of a unit not researched and of a closed barracks.

namespace {

class UnitCardTest : public CardFixture {
 protected:
  // The stage, the pieces, and the unit card on unit uid of barracks bid.
  ItemCardButtonUnit& Card(int uid = 1101, int bid = 1, bool subjugation = false) {
    LaidOutStage();
    BuildBoard();
    unitCard->Set(uid, bid, subjugation);
    return *unitCard;
  }
  int Played(const std::string& key) const {
    return static_cast<int>(std::count(sound->played.begin(), sound->played.end(), key));
  }
};

TEST_F(UnitCardTest, GoldEqualToThePriceBuysOneUnitThatJoinsTheArmyWhenItsWalkerIsReady) {
  SetMoney(100);
  Army(0, 10);
  ItemCardButtonUnit& card = Card();
  // Unit 1101: product 1000 / 10 x line level 1.
  EXPECT_EQ(card.price, engine::BigInteger(100));
  EXPECT_EQ(card.priceText->text(), "100");
  int clicks = 0;
  card.SetClickEvent([&] { ++clicks; });
  card.OnClickCard();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Money(), engine::BigInteger(0));
  // Paid at once; the unit joins when its walker is there.
  EXPECT_EQ(stage().UnitList.Count(), 0);
  EXPECT_EQ(Kestovar::UnitPurchase::Pending(false), 1);
  SettleWalkers();
  ASSERT_EQ(stage().UnitList.Count(), 1);
  EXPECT_EQ(stage().UnitList[0]->idx, 1101);
  EXPECT_EQ(stage().UnitList[0]->spawnBarrackIdx, 1);
  EXPECT_EQ(Played("effect_vorel_product"), 1);
  ASSERT_NE(village->GetActiveProduct(0), nullptr);
  EXPECT_TRUE(village->GetActiveProduct(0)->IsGroundUnit());
  EXPECT_EQ(Toast(), "");
}

TEST_F(UnitCardTest, ARefusedPressToastsWhyAndChangesNothing) {
  struct Case {
    const char* name;
    long long gold;
    int units;
    const char* toast;
  } cases[] = {
      {"one gold short", 99, 0, "str_gold_lack_toast"},
      {"the army is full", 1000, 10, "str_max_unit_toast"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stage().UnitList.Clear();
    SetMoney(c.gold);
    Army(c.units, 10);
    if (!unitCard) Card();
    sound->played.clear();
    unitCard->OnClickCard();
    EXPECT_EQ(Toast(), c.toast);
    EXPECT_EQ(Played("ui_vorel_basic_btn"), 1);
    EXPECT_EQ(Money(), engine::BigInteger(c.gold));
    EXPECT_EQ(Kestovar::UnitPurchase::Pending(false), 0);
  }
}

TEST_F(UnitCardTest, AUnitStillWalkingHoldsItsPlaceSoTheArmyNeverPassesItsCap) {
  SetMoney(1000);
  Army(9, 10);
  ItemCardButtonUnit& card = Card();
  card.OnClickCard();
  // The first unit has not arrived: its place is taken all the same.
  card.OnClickCard();
  EXPECT_EQ(Toast(), "str_max_unit_toast");
  SettleWalkers();
  EXPECT_EQ(stage().UnitList.Count(), 10);
  EXPECT_EQ(Money(), engine::BigInteger(900));
  // Once it has joined, the army is simply full.
  card.OnClickCard();
  EXPECT_EQ(Toast(), "str_max_unit_toast");
}

TEST_F(UnitCardTest, APaidUnitWhoseWalkerNeverComesGivesItsPriceBack) {
  SetMoney(250);
  Army(0, 10);
  ItemCardButtonUnit& card = Card();
  // The walker finds no row for its unit and ends before it is ready.
  DropUnitRow(1101);
  card.OnClickCard();
  SettleWalkers();
  EXPECT_EQ(Money(), engine::BigInteger(250));
  EXPECT_EQ(stage().UnitList.Count(), 0);
  EXPECT_EQ(Played("effect_vorel_product"), 0);
}

TEST_F(UnitCardTest, HoldingTheCardBuysEveryHalfSecondUntilTheGoldRunsOut) {
  SetMoney(200);
  Army(0, 10);
  ItemCardButtonUnit& card = Card();
  ButtonPressed& button = *card.cardBtn;
  button.OnPointerDown(nullptr);
  h.StepSeconds(0.45);
  EXPECT_EQ(Money(), engine::BigInteger(200));
  h.StepSeconds(0.2);
  EXPECT_EQ(Money(), engine::BigInteger(100));
  h.StepSeconds(0.5);
  EXPECT_EQ(Money(), engine::BigInteger(0));
  EXPECT_EQ(Toast(), "");
  // The next repeat finds no gold and says so.
  h.StepSeconds(0.5);
  button.OnPointerUp(nullptr);
  EXPECT_EQ(Toast(), "str_gold_lack_toast");
  SettleWalkers();
  EXPECT_EQ(stage().UnitList.Count(), 2);
}

TEST_F(UnitCardTest, AClosedBarracksShowsItsCoverAndKeepsTheRestOfTheCard) {
  SetMoney(1000);
  OpenFloors(3);
  struct Case {
    int bid;
    int uid;
    const char* look;
  } cases[] = {{1, 1101, "Dynamic_Icon_Barracks_Near"},
               {2, 2101, "Dynamic_Icon_Barracks_FarLock"},
               {3, 3101, "Dynamic_Icon_Barracks_DefenseLock"}};
  LaidOutStage();
  BuildBoard();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bid);
    ItemCardButtonUnit& card = *unitCard;
    card.Set(c.uid, c.bid, false);
    const std::string price = card.priceText->text();
    const engine::BigInteger paid = card.price;
    EXPECT_FALSE(Shown(card.barrackLockObj));
    stage().GetBarracks(c.bid)->IsOpend = false;
    card.Set(1102, c.bid, false);
    EXPECT_TRUE(Shown(card.barrackLockObj));
    ASSERT_TRUE(card.barracksLookImage->sprite());
    // A closed first barracks keeps the picture the cover had.
    EXPECT_EQ(card.barracksLookImage->sprite()->name, c.look);
    EXPECT_EQ(card.unitIdx, c.uid);
    EXPECT_EQ(card.price, paid);
    EXPECT_EQ(card.priceText->text(), price);
    EXPECT_FALSE(card.isLock);
    stage().GetBarracks(c.bid)->IsOpend = true;
  }
}

TEST_F(UnitCardTest, AnUnresearchedUnitIgnoresPressesAndLeadsToTheLaboratoryOnlyAfterTutorialEight) {
  SetMoney(1000);
  Army(0, 10);
  ItemCardButtonUnit& card = Card(1102, 1);
  EXPECT_TRUE(card.isLock);
  EXPECT_TRUE(Shown(card.lockObj));
  EXPECT_FALSE(Shown(card.infoObj));
  EXPECT_FALSE(card.lockBtn->interactable());
  EXPECT_FALSE(card.lockDisplayBtn->interactable());
  card.OnClickCard();
  EXPECT_EQ(Money(), engine::BigInteger(1000));
  EXPECT_EQ(Kestovar::UnitPurchase::Pending(false), 0);
  ClearTutorial("8");
  card.Set(1102, 1, false);
  EXPECT_TRUE(card.lockBtn->interactable());
  EXPECT_TRUE(card.lockDisplayBtn->interactable());
  // Researched, the card sells and its cover goes.
  stage().UpgradeData->ResearchComplete(1102);
  card.Set(1102, 1, false);
  EXPECT_FALSE(card.isLock);
  EXPECT_FALSE(Shown(card.lockObj));
  EXPECT_FALSE(card.lockBtn->interactable());
}

TEST_F(UnitCardTest, ASubjugationCardFillsTheSubjugationArmyWithinItsRoom) {
  Define("subjugation_produce_unit_max_vlaue", 1);
  SetMoney(1000);
  Army(0, 10);
  ItemCardButtonUnit& card = Card(1101, 1, true);
  card.OnClickCard();
  card.OnClickCard();
  EXPECT_EQ(Toast(), "str_max_unit_toast");
  SettleWalkers();
  EXPECT_EQ(subj().UnitList.Count(), 1);
  EXPECT_EQ(stage().UnitList.Count(), 0);
  EXPECT_EQ(Money(), engine::BigInteger(900));
}

TEST_F(UnitCardTest, StrengthShowsItsUpgradeGainOnlyWhenThereIsOne) {
  SetMoney(0);
  ItemCardButtonUnit& card = Card();
  EXPECT_EQ(card.spText->text().find("(+"), std::string::npos);
  EXPECT_EQ(card.levelText->text(), "1/3");
}

}  // namespace
