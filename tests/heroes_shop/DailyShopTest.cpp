/*
 * Puts single product cards, and finally the whole daily popup, on top of the player's product
 * list and checks what a tap pays, grants and leaves behind. A gem product is settled inside the
 * tap, while an advertisement product goes through an ad and a waiting time for each view until
 * its views run out. The cards write their progress into the shared product record, so the tests
 * read the outcome from both the record and the card. The fixture fills the day's list before any
 * case runs, and products a case adds go after those.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Utility.h"
#include "data/player/DailyProductData.h"
#include "engine/ui/Button.h"
#include "heroes_shop/PopupDailyShop.h"
#include "heroes_shop/PopupInsufficient.h"
#include "tests/heroes_shop/ShopScreensFixture.h"
#include "ui/popups/PopupGetRewardInfo.h"

// The daily shop: what a product card shows, the gem purchase, the advertisement claims with their
// cool time, and the popup's countdown.

namespace {

constexpr int kAdRow = 301;     // potions, claimed by advertisements
constexpr int kGemRow = 302;    // potions, bought with gems
constexpr int kTokenRow = 211;  // the hero token, bought with gems
constexpr int kTokenAdRow = 203;

class DailyShopTest : public ShopScreensFixture {
 protected:
  DailyShopTest() {
    // Each advertisement product can be claimed three times, with 300 seconds between the claims.
    Define("shop_daily_goods_ad_views", 3);
    Define("shop_daily_goods_ad_cooltime", 300);
    ItemRow(301, 10);
    ItemRow(201, 10);
    Goods(kAdRow, {4}, 3, 301, {2, 2}, 0, 0);
    Goods(kGemRow, {5}, 3, 301, {1, 1}, 1, 50);
    Goods(kTokenRow, {6}, 3, 201, {7, 7}, 1, 80);
    Goods(kTokenAdRow, {7}, 3, 201, {7, 7}, 0, 0);
    // Hero 10301 is the sole hero of grade 3, so a draw of grade 3 hero cards has one possible
    // result and the test can count them.
    HeroRow(10101, 1);
    HeroRow(10301, 3);
    stage().HeroState[10301] =
        std::make_shared<HeroData>(10301, 1, 1, 0, 0, false, HeroData::TierList{}, HeroData::TierList{},
                                   HeroData::TierList{}, std::vector<int>{}, std::vector<bool>{});
    // The day's twelve slots, so that opening the popup does not draw a new day.
    for (int i = 0; i < 12; ++i) Product(kGemRow, 1, 50, 0);
  }
  // The ads argument is the number of views still left, not the number already watched; it
  // defaults to 0 for gem products.
  std::shared_ptr<DailyProductData> Product(int pid, int value, int price, int discount, int ads = 0) {
    auto p =
        std::make_shared<DailyProductData>(pid, false, engine::BigInteger(value), price, 0, ads, discount);
    shop().dailyDataList.push_back(p);
    return p;
  }
  ShopDailyItemComponent& Card(const std::shared_ptr<DailyProductData>& p) {
    card = &ShopDailyItemComponent::Build(*uiRoot, "Card");
    card->Set(p);
    return *card;
  }
  int Potions() { return TicketCount(301); }
  static bool Usable(const engine::Ref<engine::ui::Button>& b) { return b && b->interactable(); }
  // A hero without a record counts as zero cards.
  int Cards(int hero) {
    auto record = stage().GetHero(hero);
    return record ? record->CardCountProperty.Value() : 0;
  }

  ShopDailyItemComponent* card = nullptr;
};

TEST_F(DailyShopTest, ADiscountTagShowsUntilBoughtAndNeverAtZero) {
  Gems(500);
  ShopDailyItemComponent& sale = Card(Product(kGemRow, 1, 50, 20));
  EXPECT_TRUE(On(sale.saleTagObj.get()));
  EXPECT_EQ(TextOf(sale.saleText), "20%");
  EXPECT_TRUE(On(&sale.gemBtn->gameObject()));
  EXPECT_FALSE(On(&sale.adsBtn->gameObject()));
  // The record's price is shown as it stands; the 20 % is a label here and is not taken off again.
  EXPECT_EQ(TextOf(sale.gemPriceText), "50");
  sale.OnClickBuy();
  EXPECT_FALSE(On(sale.saleTagObj.get()));
  EXPECT_TRUE(On(sale.finObj.get()));
  ShopDailyItemComponent& plain = Card(Product(kGemRow, 1, 50, 0));
  EXPECT_FALSE(On(plain.saleTagObj.get()));
}

TEST_F(DailyShopTest, AGemProductIsPaidGrantedAndDoneAtTheTapSoASecondTapBuysNothing) {
  Gems(120);
  auto product = Product(kGemRow, 1, 50, 0);
  ShopDailyItemComponent& c = Card(product);
  c.gemBtn->onClick.Invoke();
  // 120 gems would pay for two at 50 each, so the balance of 70 shows that the bought mark stops
  // the second tap and not a lack of gems.
  c.OnClickBuy();  // a second tap before anything has loaded
  EXPECT_EQ(Gems(), 70);
  EXPECT_EQ(Potions(), 1);
  EXPECT_TRUE(product->isBuy);
  EXPECT_FALSE(Usable(c.gemBtn));
  EXPECT_EQ(EventCount("m_use_gem"), 1);
  EXPECT_EQ(LastEvent("m_use_gem")->Param("puchase_idx"), "15");
  ASSERT_TRUE(h.StepUntil([&] { return Shown<Kestovar::PopupGetRewardInfo>() != nullptr; }, 3));
  // Time passes with the reward list open, to catch a second grant made when the list appears.
  h.StepSeconds(1);
  EXPECT_EQ(Potions(), 1) << "the list only shows what was granted";
}

TEST_F(DailyShopTest, TooFewGemsOpenTheInsufficientPopupAndLeaveTheProductOpen) {
  Gems(10);
  auto product = Product(kGemRow, 1, 50, 0);
  ShopDailyItemComponent& c = Card(product);
  c.OnClickBuy();
  EXPECT_EQ(Gems(), 10);
  EXPECT_FALSE(product->isBuy);
  EXPECT_TRUE(Usable(c.gemBtn));
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupInsufficient>() != nullptr; }, 3));
}

TEST_F(DailyShopTest, TheHeroTokenBoughtWithGemsGivesCardsOfAGradeThreeHeroButClaimedByAdsTheToken) {
  Gems(100);
  Card(Product(kTokenRow, 7, 80, 0)).OnClickBuy();
  // Kept so that the advertisement claim below can be shown to add tokens without adding any
  // cards.
  const int cards = Cards(10301);
  EXPECT_GE(cards, 7);
  EXPECT_EQ(TicketCount(201), 0);
  EXPECT_EQ(LastEvent("m_use_gem")->Param("puchase_idx"), "24");
  Card(Product(kTokenAdRow, 7, 0, 0, 3)).OnClickBuy();
  h.StepSeconds(1);
  EXPECT_EQ(TicketCount(201), 7);
  EXPECT_EQ(Cards(10301), cards);
}

TEST_F(DailyShopTest, AnAdProductCountsItsViewsCoolsDownBetweenThemAndIsDoneAfterTheLast) {
  auto product = Product(kAdRow, 2, 0, 0, 3);
  ShopDailyItemComponent& c = Card(product);
  EXPECT_EQ(TextOf(c.adsCountText), "3/3");
  EXPECT_TRUE(Usable(c.adsBtn));
  EXPECT_FALSE(On(c.coolTimeObj.get()));
  EXPECT_TRUE(On(c.adsIcon.get()));
  EXPECT_FALSE(On(c.noAdsIcon.get()));
  c.adsBtn->onClick.Invoke();
  h.StepSeconds(1);
  EXPECT_EQ(scripted.ads().CountCalls("ShowRewarded"), 1);
  EXPECT_EQ(Potions(), 2);
  // The label counts the views left, so it drops as the potions rise by two per view.
  EXPECT_EQ(TextOf(c.adsCountText), "2/3");
  EXPECT_TRUE(On(c.coolTimeObj.get()));
  EXPECT_FALSE(Usable(c.adsBtn)) << "no taps while the cool time shows";
  EXPECT_EQ(TextOf(c.coolTimeText), Kestovar::Utility::GetTimeStringFormattingShort(300));
  // One second more than the cool time, after which the card must free its button without being
  // set again.
  h.StepSeconds(301);
  EXPECT_FALSE(On(c.coolTimeObj.get()));
  EXPECT_TRUE(Usable(c.adsBtn));
  for (int view = 0; view < 2; ++view) {
    // A default DateTime lies in the past, which ends the cool time at once and saves stepping
    // another 300 seconds. The card is then set again to pick up the changed record.
    product->nextAdsTime = engine::DateTime();
    c.Set(product);
    c.OnClickBuy();
    h.StepSeconds(1);
  }
  EXPECT_EQ(product->adsCount, 0);
  EXPECT_TRUE(product->isBuy);
  // Three views at two potions each. The third view also marks the product as bought, which is why
  // both buttons are dead below.
  EXPECT_EQ(Potions(), 6);
  EXPECT_TRUE(On(c.finObj.get()));
  EXPECT_FALSE(Usable(c.adsBtn));
  EXPECT_FALSE(Usable(c.gemBtn));
  c.OnClickBuy();
  h.StepSeconds(1);
  // Still three after a fourth tap: a finished product must not even start an advertisement.
  EXPECT_EQ(scripted.ads().CountCalls("ShowRewarded"), 3);
}

TEST_F(DailyShopTest, AFailedAdvertisementChangesNothing) {
  auto product = Product(kAdRow, 2, 0, 0, 3);
  ShopDailyItemComponent& c = Card(product);
  // Scripts one advertisement that closes without a reward. The view must not be used up and no
  // cool time may start, so the player can try again straight away.
  scripted.ads().rewardedShows.push_back(sdk::testing::AdShow::CloseWithoutReward());
  c.OnClickBuy();
  h.Step(3);
  EXPECT_EQ(product->adsCount, 3);
  EXPECT_EQ(Potions(), 0);
  EXPECT_TRUE(Usable(c.adsBtn));
}

TEST_F(DailyShopTest, AnAdsFreePlayerSeesTheNoAdsMarkAndClaimsWithoutAnAdvertisement) {
  // Both the observable property and the plain flag are set by hand here, so the player is
  // ads-free without going through a purchase.
  shopSystem().IsAdsFree.Value(true);
  shopSystem().adsFree = true;
  auto product = Product(kAdRow, 2, 0, 0, 3);
  ShopDailyItemComponent& c = Card(product);
  EXPECT_TRUE(On(c.noAdsIcon.get()));
  EXPECT_FALSE(On(c.adsIcon.get()));
  c.OnClickBuy();
  h.StepSeconds(1);
  EXPECT_EQ(scripted.ads().CountCalls("ShowRewarded"), 0);
  EXPECT_EQ(Potions(), 2);
  // Skipping the advertisement still uses up one of the three views.
  EXPECT_EQ(product->adsCount, 2);
}

TEST_F(DailyShopTest, ThePopupListsTheDaysProductsAndCountsDownToTheDailyReset) {
  shop().dailyDataList.resize(12);
  // Replaces the first slot with a different product, so the check on the first two cards shows
  // that they follow the list's order.
  shop().dailyDataList[0] =
      std::make_shared<DailyProductData>(kAdRow, false, engine::BigInteger(2), 0, 0, 3, 0);
  mode().dailyResetTime(TimeSystem::GetCurTime().AddSeconds(3725));
  PopupDailyShop& popup = Open<PopupDailyShop>([](PopupDailyShop& p) { p.Init(); });
  ASSERT_EQ(popup.itemArr.size(), 12u);
  EXPECT_EQ(popup.itemArr[0]->product->idx(), kAdRow);
  EXPECT_EQ(popup.itemArr[1]->product->idx(), kGemRow);
  EXPECT_EQ(TextOf(popup.timeText), Kestovar::Utility::GetTimeStringFormattingShort(3725));
  // Two whole seconds fit into 2.5, so the countdown goes from 3725 to 3723.
  h.StepSeconds(2.5);
  EXPECT_EQ(TextOf(popup.timeText), Kestovar::Utility::GetTimeStringFormattingShort(3723));
}

}  // namespace
