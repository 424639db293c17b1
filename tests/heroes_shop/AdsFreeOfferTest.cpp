/*
 * Drives the ads-free offer through its shop section, its popup and the purchase, and checks the
 * three things a purchase or an open popup changes: the ads-free flag, the stored battle speed and
 * the engine's time scale. Cases put the offer's table row in place with Offer before they build
 * the section or open the popup. OpenOffer then waits out the opening animation, so the checks
 * that follow see a popup that is fully up. Time scale is static engine state, which is why the
 * fixture puts it back to 1 after each case.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "heroes_shop/PopupPackageAdFree.h"
#include "heroes_shop/PopupShop.h"
#include "heroes_shop/ShopContentsVip.h"
#include "tests/heroes_shop/ShopScreensFixture.h"

// The ads-free offer: its shop section, its popup that holds the game still, and the purchase.

namespace {

class AdsFreeOfferTest : public ShopScreensFixture {
 protected:
  AdsFreeOfferTest() { Text("str_cost_sale_rate_2", "{0}% off"); }
  ~AdsFreeOfferTest() override { engine::Time::timeScale(1); }
  std::shared_ptr<Kestovar::ShopPackageData> Offer(int saleTag) {
    auto row = Package(PopupPackageAdFree::adfreeTableIdx, 0, 0, 1, ShopSystem::StarterProductId);
    row->type(1);
    row->price(1900);
    row->sale_tag(saleTag);
    return row;
  }
  bool AdsFree() { return shopSystem().IsAdsFree.Value(); }
  // The wait is an EXPECT because an ASSERT cannot be used in a function that returns a value;
  // after a timeout the case therefore still goes on with the popup.
  PopupPackageAdFree& OpenOffer() {
    PopupPackageAdFree& popup = Open<PopupPackageAdFree>();
    EXPECT_TRUE(h.StepUntil([&] { return popup.showPhase() == Kestovar::UIBase::ShowPhase::Shown; }, 3));
    return popup;
  }
};

TEST_F(AdsFreeOfferTest, TheSaleTagShowsOnlyAboveZeroAndAMissingRowLeavesTheLayout) {
  struct Case {
    int saleTag;  // -1: no row
    bool tag;
    std::string price;
  };
  std::shared_ptr<Kestovar::ShopPackageData> row;
  // Without the row the tag keeps its laid-out look (shown) and the price stays empty.
  for (const Case& c : {Case{-1, true, ""}, Case{40, true, "1900"}, Case{0, false, "1900"}}) {
    SCOPED_TRACE(c.saleTag);
    if (c.saleTag >= 0 && !row) row = Offer(c.saleTag);
    if (row) row->sale_tag(c.saleTag);
    ShopContentsVip& section = ShopContentsVip::Build(*uiRoot);
    EXPECT_EQ(TextOf(section.CurrencyPriceText), c.price);
    EXPECT_EQ(On(section.SaleObj.get()), c.tag);
    if (c.saleTag > 0) EXPECT_EQ(TextOf(section.SaleText), "40% off");
    engine::Destroy(&section.gameObject());
  }
}

TEST_F(AdsFreeOfferTest, ThePopupHoldsTheGameStillWhileUpAndRestoresItsSpeedAfter) {
  Offer(0);
  // 1.5 tells a restored speed from a plain reset to 1.
  engine::Time::timeScale(1.5f);
  PopupPackageAdFree& popup = OpenOffer();
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(popup.backupTimeScale, 1.5f);
  popup.Hide();
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupPackageAdFree>() == nullptr; }, 3));
  EXPECT_EQ(engine::Time::timeScale(), 1.5f);
}

TEST_F(AdsFreeOfferTest, BuyingFromThePopupHidesItTurnsAdsFreeAndSetsTheFasterBattleSpeed) {
  Offer(0);
  engine::Preferences::SetInt("saveKeyBattleSpeed", 0);
  PopupPackageAdFree& popup = OpenOffer();
  // One scripted answer covers the first tap; the second tap finds none queued and goes through as
  // a purchase.
  store().purchases.Push(sdk::PurchaseStatus::Cancelled);
  popup.PurchaseBtn->onClick.Invoke();
  h.Step(2);
  EXPECT_FALSE(AdsFree());
  EXPECT_NE(Shown<PopupPackageAdFree>(), nullptr);
  EXPECT_EQ(engine::Preferences::GetInt("saveKeyBattleSpeed", -1), 0);
  popup.PurchaseBtn->onClick.Invoke();
  h.Step(2);
  EXPECT_TRUE(AdsFree());
  EXPECT_EQ(engine::Preferences::GetInt("saveKeyBattleSpeed", -1), 1);
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupPackageAdFree>() == nullptr; }, 3));
}

TEST_F(AdsFreeOfferTest, TheSectionBuysWithThePopupOnTopAndHidesForAnAdsFreePlayer) {
  Offer(0);
  ShopContentsVip& section = ShopContentsVip::Build(*uiRoot);
  section.Init();
  EXPECT_TRUE(section.gameObject().activeSelf());
  EXPECT_TRUE(On(&section.PurchaseBtn->gameObject()));
  EXPECT_FALSE(On(section.ApplyBtn.get()));
  section.PurchaseBtn->onClick.Invoke();
  h.Step(2);
  EXPECT_TRUE(AdsFree());
  EXPECT_EQ(engine::Preferences::GetInt("saveKeyBattleSpeed", -1), 1);
  // The owned look until the shop refreshes; the popup stays up for the owned offer.
  EXPECT_TRUE(section.gameObject().activeSelf());
  EXPECT_TRUE(On(section.ApplyBtn.get()));
  EXPECT_FALSE(On(&section.PurchaseBtn->gameObject()));
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupPackageAdFree>() != nullptr; }, 3));
  // A count of one shows that bringing up the popup did not start a second purchase.
  EXPECT_EQ(store().CountCalls("Purchase"), 1);
  section.Init();
  EXPECT_FALSE(section.gameObject().activeSelf());
}

}  // namespace

namespace {

// Screens unloaded while the offer is up must not leave the game standing still.
TEST_F(AdsFreeOfferTest, ThePopupTakenAwayWithoutItsHideStillRestoresTheSpeed) {
  Offer(0);
  engine::Time::timeScale(2);
  PopupPackageAdFree& popup = OpenOffer();
  ASSERT_EQ(engine::Time::timeScale(), 0);
  // Deactivating the object goes round Hide, so the restore must also hang on the popup being
  // disabled. No frame is stepped before the check: it has to happen at once.
  popup.gameObject().SetActive(false);
  EXPECT_EQ(engine::Time::timeScale(), 2);
}

}  // namespace
