/*
 * Checks how currency rows become shop cards, what a tap on a card takes and grants, and what the
 * player is shown when the money falls short. Rows are added to the table first, then a section, a
 * card or a whole popup is built from them and tapped. Purchases paid with gems finish inside the
 * tap, while purchases through the store finish some frames later, so those cases step frames
 * before they look at the result. The second fixture builds on the first to test the shortfall
 * popup, opened directly or by a failed cost check. Loops that open popups close them and step
 * frames between cases, so that none carries over into the next.
 */
#include <gtest/gtest.h>

#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "heroes_shop/Currencyitem.h"
#include "heroes_shop/PopupEnergy.h"
#include "heroes_shop/PopupGem.h"
#include "heroes_shop/PopupInsufficient.h"
#include "heroes_shop/PopupShop.h"
#include "heroes_shop/ShopComponentCurrency.h"
#include "tests/heroes_shop/ShopScreensFixture.h"
#include "ui/popups/PopupGetRewardInfo.h"
#include "ui/popups/PopupItemContentReward.h"

// The currency shop's sections and cards, their purchases, and the insufficient-currency popup that a
// failed cost check opens.

namespace {

class CurrencyShopTest : public ShopScreensFixture {
 protected:
  ShopComponentCurrency& Section() {
    section = &ShopComponentCurrency::Build(*uiRoot);
    return *section;
  }
  std::vector<int> Rows(const ShopComponentCurrency& s) {
    std::vector<int> idx;
    for (Currencyitem* card : s.ActiveCards()) idx.push_back(card->tableData->idx());
    return idx;
  }
  // The row is looked up when the card is made, so it must be in the table before this call.
  Currencyitem& Card(int shopRow) {
    auto table = tables->GetTable<Kestovar::ShopCurrency>();
    card = &Currencyitem::Build(*uiRoot);
    card->Set(table->GetData(shopRow), -1);
    return *card;
  }
  // The m_use_gem kind ("puchase_idx") of the last gem spending, -1 when none was logged.
  int LastGemLogKind() {
    const auto* e = LastEvent("m_use_gem");
    return e ? std::stoi(e->Param("puchase_idx")) : -1;
  }
  int Energy() { return mode().Material().Value(); }

  ShopComponentCurrency* section = nullptr;
  Currencyitem* card = nullptr;
};

// ---- sections

TEST_F(CurrencyShopTest, APotionSectionListsItsWholeGroupAndOthersOnlyTheirCurrencySortedByOrder) {
  ItemRow(302, 0, "str_potion");
  Text("str_potion", "Potion");
  // The columns used here are row id, group, order, reward type, reward id, reward amount, cost
  // type, cost id and price. This row is second in group 4 and gives one item 302 for 50 gems. It
  // is added ahead of row 4101, so the expected sequence cannot come from insertion order.
  ShopRow({4201, 4, 2, 3, 302, 1, 1, 3, 50});
  ShopRow({4101, 4, 1, 3, 301, 1, 1, 3, 20});
  ShopRow({4301, 4, 3, 1, 2, 30, 1, 3, 10});  // energy inside the potion group
  ShopRow({2002, 2, 2, 1, 2, 60, 1, 3, 100});
  ShopRow({2001, 2, 1, 1, 2, 30, 1, 3, 50});
  ShopRow({2099, 2, 0, 1, 1, 5000, 1, 3, 50});  // gold in the energy group
  ShopComponentCurrency& s = Section();
  s.Set(4, 302, -1);
  EXPECT_EQ(Rows(s), (std::vector<int>{4101, 4201, 4301}));
  EXPECT_EQ(TextOf(s.titleText), "Potion");  // the first row gives an item
  // The same section is filled again for energy. Row 2099 has the lowest order of the group and
  // would lead the list, but its reward is gold, so it is left out.
  s.Set(2, 2, -1);
  EXPECT_EQ(Rows(s), (std::vector<int>{2001, 2002}));
  EXPECT_EQ(TextOf(s.titleText), "Energy");
  // The potion list needed three cards and the energy list two; the spare one is kept but
  // inactive, which is why Rows reads the active cards.
  EXPECT_EQ(s.cachedComponets.size(), 3u);  // cards are reused
}

TEST_F(CurrencyShopTest, TheGemPopupEndsUpShowingTheGemRowsOfTheLastGemRowsGroup) {
  ShopRow({1001, 1, 1, 1, 3, 100, 1, 9999, 1, 0, "gem_a"});
  ShopRow({1002, 1, 2, 1, 3, 300, 1, 9999, 3, 0, "gem_b"});
  ShopRow({5001, 5, 9, 1, 3, 50, 1, 9999, 1, 0, "gem_event"});  // the highest order: filled last
  ShopRow({5002, 5, 1, 1, 2, 30, 1, 3, 20});
  PopupGem& popup = Open<PopupGem>();
  // Group 5 also holds an energy row, 5002, which is filtered out even though its group won.
  EXPECT_EQ(Rows(*popup.component), (std::vector<int>{5001}));
  EXPECT_EQ(TextOf(popup.titleText), "Gems");
  // The cards get their link to the popup's own gem display some time after opening, hence the
  // wait before the pointers are compared.
  h.StepSeconds(1);
  ASSERT_FALSE(popup.component->ActiveCards().empty());
  EXPECT_EQ(popup.component->ActiveCards()[0]->customGemInfo.get(), popup.hudGemInfo.get());
}

// ---- cards

TEST_F(CurrencyShopTest, AGoldCardShowsTheMoneyTextAndAnEnergyCardThePlainNumber) {
  ShopRow({1101, 3, 1, 1, 1, 1234567, 1, 3, 10});
  ShopRow({2001, 2, 1, 1, 2, 30, 1, 3, 10});
  EXPECT_EQ(TextOf(Card(1101).CurrencyValueText),
            Kestovar::Utility::CalculateMoneyToString(engine::BigInteger(1234567)));
  Currencyitem& energy = Card(2001);
  EXPECT_EQ(TextOf(energy.CurrencyValueText), "30");
  EXPECT_EQ(TextOf(energy.CurrencyPriceMaterialText), "10");
  // A gem price uses the material button; the other purchase button has to be off, or the card
  // would offer two ways to pay.
  EXPECT_TRUE(On(&energy.PurchaseBtnMaterial->gameObject()));
  EXPECT_FALSE(On(&energy.PurchaseBtn->gameObject()));
  EXPECT_FALSE(On(energy.PromotionBadgeRoot.get()));
}

TEST_F(CurrencyShopTest, BuyingEnergyOrItemsTakesThePriceGrantsAtOnceAndLogsTheRowsKind) {
  ItemRow(302, 0, "str_potion");
  ShopRow({2001, 2, 1, 1, 2, 30, 1, 3, 10});
  ShopRow({2002, 2, 2, 1, 2, 60, 1, 3, 20});
  ShopRow({2007, 2, 3, 1, 2, 90, 1, 3, 30});
  ShopRow({1101, 3, 1, 1, 1, 5000, 1, 3, 40});
  ShopRow({4201, 4, 2, 3, 302, 2, 1, 3, 50});
  ShopRow({4999, 4, 3, 3, 302, 1, 1, 3, 60});
  // The kind depends on the row id and not on the reward: 4201 and 4999 both give item 302 yet log
  // 29 and 99999, and energy row 2002 logs 6 where 2001 and 2007 log 5. The gold row takes gems as
  // well but logs no spending.
  struct Case {
    int row;
    int logKind;  // -1: no gem spending logged
  };
  for (const Case& c :
       std::vector<Case>{{2002, 6}, {2007, 5}, {2001, 5}, {4201, 29}, {4999, 99999}, {1101, -1}}) {
    SCOPED_TRACE(c.row);
    // Without this the gold case, which expects no log, would find the entry of the case before
    // it.
    events->clear();
    Gems(1000);
    // Energy and potions pile up from case to case, so each case compares against its own starting
    // count; the gems are set to 1000 afresh.
    const int energyBefore = Energy();
    const int potionsBefore = TicketCount(302);
    const auto row = tables->GetTable<Kestovar::ShopCurrency>()->GetData(c.row);
    Currencyitem& item = Card(c.row);
    int successes = 0;
    item.OnPurchaseSuccess = [&] { ++successes; };
    item.OnClickPurchase();
    // Granted in the tap itself, before any reward popup has loaded.
    EXPECT_EQ(Gems(), 1000 - row->cost_value());
    if (row->reward_type() == 3) EXPECT_EQ(TicketCount(302), potionsBefore + row->reward_value());
    if (row->reward_idx() == 2 && row->reward_type() == 1)
      EXPECT_EQ(Energy(), energyBefore + row->reward_value());
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(LastGemLogKind(), c.logKind);
    h.Step(3);
    EXPECT_EQ(Gems(), 1000 - row->cost_value());  // the opening grants nothing again
    if (row->reward_type() == 1 && row->reward_idx() == 2)
      EXPECT_EQ(Energy(), energyBefore + row->reward_value());
    if (row->reward_type() == 3) EXPECT_EQ(TicketCount(302), potionsBefore + row->reward_value());
    root.UISystem().ClosePopupAll();
    h.Step(10);
  }
}

TEST_F(CurrencyShopTest, AShortfallOpensTheInsufficientPopupAndTakesNothing) {
  ShopRow({2001, 2, 1, 1, 2, 30, 1, 3, 100});
  Gems(40);
  Currencyitem& item = Card(2001);
  int successes = 0;
  item.OnPurchaseSuccess = [&] { ++successes; };
  const int energyBefore = Energy();
  item.OnClickPurchase();
  // The popup loads over several frames, unlike the gem deduction, which would already have
  // happened in the tap.
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupInsufficient>() != nullptr; }, 2));
  EXPECT_EQ(Shown<PopupInsufficient>()->sufficentCurrency, 3);
  EXPECT_EQ(Gems(), 40);
  EXPECT_EQ(Energy(), energyBefore);
  EXPECT_EQ(successes, 0);
}

TEST_F(CurrencyShopTest, ACardWhoseRowHasVanishedIgnoresTaps) {
  ShopRow({2001, 2, 1, 1, 2, 30, 1, 3, 10});
  Gems(100);
  Currencyitem& item = Card(2001);
  auto table = tables->GetTable<Kestovar::ShopCurrency>();
  // Both the row list and the key index are emptied before the reload, so a lookup of 2001 finds
  // nothing while the card still holds the row it was given.
  table->DataList({});
  table->FirstKey({});
  tables->Load();
  item.OnClickPurchase();
  h.Step(3);
  EXPECT_EQ(Gems(), 100);
  EXPECT_EQ(LastGemLogKind(), -1);
}

TEST_F(CurrencyShopTest, AFirstPurchaseShowsAndGrantsTheSameBonusAndASecondNone) {
  struct Case {
    int bonus, value;
    std::string factor, shown;
  };
  // 150 %: the badge says 1.5 and the offer 600, which is what the purchase grants.
  for (const Case& c : std::vector<Case>{{150, 400, "1.5", "600"}, {200, 500, "2", "1000"}}) {
    SCOPED_TRACE(c.bonus);
    const int idx = 1000 + c.bonus;
    GemRow(idx, c.value, 1, c.bonus);
    Gems(0);
    events->clear();
    Currencyitem& item = Card(idx);
    EXPECT_TRUE(On(item.PromotionBadgeRoot.get()));
    EXPECT_EQ(TextOf(item.PromotionBadgeText), "x" + c.factor + " first");
    EXPECT_EQ(TextOf(item.PromotionValueText), c.shown);
    item.OnClickPurchase();
    h.Step(3);  // the store answers on a later frame
    EXPECT_EQ(Gems(), std::stoi(c.shown));
    EXPECT_EQ(EventCount("m_purchase_bonus"), 1);
    EXPECT_EQ(LastEvent("m_purchase_bonus")->Param("idx"), std::to_string(idx));
    // This record is what ends the offer: it takes the badge off the card and makes the next
    // purchase a plain one.
    EXPECT_EQ(PromotionCount(idx), 1);
    EXPECT_FALSE(On(item.PromotionBadgeRoot.get()));  // the card shows its row again
    item.OnClickPurchase();
    h.Step(3);
    // The second purchase adds the base amount alone, 600 + 400 = 1000 in the first case, and the
    // bonus event stays at one.
    EXPECT_EQ(Gems(), std::stoi(c.shown) + c.value);
    EXPECT_EQ(EventCount("m_purchase_bonus"), 1);
    root.UISystem().ClosePopupAll();
    h.Step(10);
  }
}

TEST_F(CurrencyShopTest, AGemRowWithoutABonusRateOffersNoFirstPurchaseBonus) {
  GemRow(1001, 300);
  Gems(0);
  Currencyitem& item = Card(1001);
  EXPECT_FALSE(On(item.PromotionBadgeRoot.get()));
  item.OnClickPurchase();
  h.Step(3);
  EXPECT_EQ(Gems(), 300);
  EXPECT_EQ(EventCount("m_purchase_bonus"), 0);
}

TEST_F(CurrencyShopTest, BoughtGemsReachTheSaveEvenWhenTheCardIsGoneBeforeTheStoreAnswers) {
  GemRow(1001, 300);
  Gems(0);
  Currencyitem& item = Card(1001);
  item.OnClickPurchase();
  // Destroyed between the tap and the store's answer, so the grant and the save cannot depend on
  // the card being alive. The item reference must not be used from here on.
  engine::Destroy(&item.gameObject());
  h.Step(3);
  EXPECT_EQ(Gems(), 300);
  EXPECT_TRUE(SaveFileExists());
}

// ---- the insufficient popup

class InsufficientTest : public CurrencyShopTest {
 protected:
  void ThreeGemRows() {
    GemRow(1001, 50, 1);
    GemRow(1002, 200, 2);
    GemRow(1003, 600, 3);
    // Marking the two larger rows as bought rules out a first-purchase bonus for them, so they
    // count for 200 and 600. Row 1001 is left open for a case to decide.
    for (int r : {1002, 1003}) BoughtBefore(r);
  }
  // The need is the full price and not the missing part; the popup works out the shortfall from
  // what the player holds. Set runs in the callback given to Open, so the popup is filled as part
  // of opening.
  PopupInsufficient& Popup(int currency, int need) {
    return Open<PopupInsufficient>([=](PopupInsufficient& p) { p.Set(currency, need); });
  }
  // Gives -1 when the popup has no card, the card is switched off or it holds no row, so one
  // number covers every form of no recommendation.
  int Recommended(PopupInsufficient& p) {
    Currencyitem* item = p.cItem.get();
    return item && item->gameObject().activeSelf() && item->tableData ? item->tableData->idx() : -1;
  }
};

TEST_F(InsufficientTest, TheRecommendationCoversTheShortfallWithWhatAPurchaseGrants) {
  ThreeGemRows();
  struct Case {
    bool promoted;  // the 50 row never bought, its bonus 300 %
    int have, need, expected;
  };
  // The smallest product that covers the shortfall wins. Missing 150 skips the 50 row and takes
  // the 200 one. With its 300 % bonus open, the 50 row grants 150, which covers 120 but is one
  // short of 151.
  for (const Case& c : std::vector<Case>{{false, 0, 150, 1002},
                                         {false, 100, 1000, 1003},  // nothing reaches 900: the largest
                                         {true, 0, 120, 1001},
                                         {true, 0, 151, 1002},
                                         {false, 500, 400, -1}}) {  // enough already
    SCOPED_TRACE(c.need);
    auto row = tables->GetTable<Kestovar::ShopCurrency>()->GetData(1001);
    row->first_bonus_rate(c.promoted ? 300 : 0);
    // The bonus needs both a rate on the row and no earlier purchase. Plain cases therefore make
    // sure a purchase is recorded, without adding a second, and promoted cases erase the record.
    if (!c.promoted && PromotionCount(1001) == 0) BoughtBefore(1001);
    if (c.promoted) user().RecordCount.erase("PromotionPurchased_1001");
    Gems(c.have);
    EXPECT_EQ(Recommended(Popup(3, c.need)), c.expected);
    root.UISystem().ClosePopupAll();
    h.Step(10);
  }
}

TEST_F(InsufficientTest, OnlyGemsAndEnergyGetARecommendation) {
  ThreeGemRows();
  ShopRow({2001, 2, 1, 1, 2, 30, 1, 3, 10});
  EXPECT_EQ(Recommended(Popup(2, 20)), 2001);
  root.UISystem().ClosePopupAll();
  h.Step(10);
  // With no runes the player is truly 100 short, so the missing recommendation comes from the
  // currency and not from having enough.
  user().Rune.Value(engine::BigInteger(0));
  EXPECT_EQ(Recommended(Popup(4, 100)), -1);
}

TEST_F(InsufficientTest, BuyingTheRecommendedProductClosesThePopup) {
  ThreeGemRows();
  PopupInsufficient& popup = Popup(3, 150);
  ASSERT_EQ(Recommended(popup), 1002);
  popup.cItem->OnClickPurchase();
  h.Step(3);
  EXPECT_EQ(Gems(), 200);
  // Nothing here hides the popup; it has to close itself on the purchase success of its card.
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupInsufficient>() == nullptr; }, 2));
}

TEST_F(InsufficientTest, TheGoToOpensTheEnergyOrGemPopupAndOnlyClosesForRunes) {
  ThreeGemRows();
  struct Case {
    int currency;
    bool energy, gem;
  };
  for (const Case& c : std::vector<Case>{{2, true, false}, {3, false, true}, {4, false, false}}) {
    SCOPED_TRACE(c.currency);
    // A need this large keeps the player short in each currency, so the popup is in its normal
    // state when the button is tapped.
    PopupInsufficient& popup = Popup(c.currency, 999999);
    popup.OnClickGoto();
    // These frames cover both the closing of this popup and the loading of the next one.
    h.Step(30);
    EXPECT_EQ(Shown<PopupInsufficient>(), nullptr);
    EXPECT_EQ(Shown<PopupEnergy>() != nullptr, c.energy);
    EXPECT_EQ(Shown<PopupGem>() != nullptr, c.gem);
    root.UISystem().ClosePopupAll();
    h.Step(10);
  }
}

TEST_F(InsufficientTest, TheHeroCardVariantShowsTheHeroOffersNoPurchaseAndGoesToTheShop) {
  HeroRow(10301, 3, "str_hero_a");
  Text("str_hero_a", "Aren");
  PopupInsufficient& popup = Open<PopupInsufficient>([](PopupInsufficient& p) { p.SetHero(10301); });
  EXPECT_EQ(TextOf(popup.textTitle), "No cards");
  EXPECT_EQ(TextOf(popup.heroNameText), "Aren");
  EXPECT_EQ(popup.heroGradeBgImg->color(), config->GetHeroGradeBGColor(3));
  EXPECT_FALSE(On(&popup.BuyCard->gameObject()));
  EXPECT_TRUE(On(&popup.GoStoreHero->gameObject()));
  EXPECT_FALSE(On(popup.CurrencyRoot.get()));
  EXPECT_TRUE(On(popup.CardRoot.get()));
  popup.OnClickGoto();
  h.Step(30);
  ASSERT_NE(Shown<PopupShop>(), nullptr);
  // The shop may still be playing its opening after 30 frames, so the check asks that it is not
  // hidden and does not demand that it is fully shown.
  EXPECT_NE(Shown<PopupShop>()->showPhase(), Kestovar::UIBase::ShowPhase::Hidden);
  EXPECT_EQ(Shown<PopupInsufficient>(), nullptr);
}

// The shipped wiring: a failed cost check opens the popup through the hooks the folder installs.
TEST_F(InsufficientTest, AFailedCostCheckOpensThePopupForCurrenciesAndHeroCards) {
  ThreeGemRows();
  HeroRow(10301, 3);
  stage().HeroState[10301] =
      std::make_shared<HeroData>(10301, 1, 1, 0, 0, false, HeroData::TierList{}, HeroData::TierList{},
                                 HeroData::TierList{}, std::vector<int>{}, std::vector<bool>{});
  Gems(10);
  // Cost type 1 with id 3 means gems. Having 10 of 160 leaves 150 missing, and the 200 gem row is
  // the smallest that covers it. The test opens no popup itself, so seeing one proves the hook is
  // connected.
  EXPECT_FALSE(ProjectUtility::CheckCost(1, 3, engine::BigInteger(160), true));
  ASSERT_TRUE(h.StepUntil([&] { return Shown<PopupInsufficient>() != nullptr; }, 2));
  EXPECT_EQ(Shown<PopupInsufficient>()->sufficentCurrency, 3);
  EXPECT_EQ(Recommended(*Shown<PopupInsufficient>()), 1002);
  root.UISystem().ClosePopupAll();
  // The popup must be gone before the second check; otherwise the next wait would succeed at once
  // on the old one.
  ASSERT_TRUE(h.StepUntil([&] { return Shown<PopupInsufficient>() == nullptr; }, 2));
  // Cost type 2 names a hero by id, and the popup has to come up in its hero card form for that
  // hero.
  EXPECT_FALSE(ProjectUtility::CheckCost(2, 10301, engine::BigInteger(50), true));
  ASSERT_TRUE(h.StepUntil([&] { return Shown<PopupInsufficient>() != nullptr; }, 2));
  EXPECT_EQ(Shown<PopupInsufficient>()->heroIdx, 10301);
}

}  // namespace

namespace {

TEST_F(CurrencyShopTest, TheGemAndEnergyPopupsFillTheirSectionOnceWhenCreated) {
  ShopRow({2001, 2, 1, 1, 2, 30, 1, 3, 10});
  PopupEnergy& popup = Open<PopupEnergy>();
  EXPECT_EQ(Rows(*popup.component), (std::vector<int>{2001}));
  h.StepSeconds(1);
  ASSERT_EQ(popup.component->ActiveCards().size(), 1u);
  EXPECT_EQ(popup.component->ActiveCards()[0]->customEnergyInfo.get(), popup.hudEnergyInfo.get());
  EXPECT_EQ(popup.component->ActiveCards()[0]->customGemInfo.get(), popup.hudGemInfo.get());
  root.UISystem().ClosePopupAll();
  ASSERT_TRUE(h.StepUntil([&] { return Shown<PopupEnergy>() == nullptr; }, 2));
  // Added while the popup is closed. Opening it again brings back the same object with its old
  // list, so a new row does not appear in an instance that already exists.
  ShopRow({2002, 2, 2, 1, 2, 60, 1, 3, 20});
  PopupEnergy& again = Open<PopupEnergy>();
  EXPECT_EQ(&again, &popup);  // cached
  EXPECT_EQ(Rows(*again.component), (std::vector<int>{2001}));
}

TEST_F(CurrencyShopTest, TheInsufficientPopupKeepsTheGemAndEnergyCountsCurrent) {
  Gems(40);
  mode().Material().Value(7);
  PopupInsufficient& popup = Open<PopupInsufficient>([](PopupInsufficient& p) { p.Set(3, 100); });
  EXPECT_EQ(TextOf(popup.cashText), "40");
  EXPECT_EQ(TextOf(popup.materialText), "7");
  // No frames are stepped and Set is not called again, so the texts can be right only if the popup
  // listens to both currencies.
  Gems(55);
  mode().Material().Value(9);
  EXPECT_EQ(TextOf(popup.cashText), "55");
  EXPECT_EQ(TextOf(popup.materialText), "9");
}

}  // namespace
