/*
 * Checks the shop section and the popup that sell the saved gem bank, at and around the row's
 * limits of 500 and 3000 gems. The fixture first loads two fill colours, three texts and one table
 * row, which the views draw on. A test writes the amount straight into the player's save and then
 * runs Set or Init so that the view reads it. From there it compares what is shown or goes on to
 * buy. A purchase needs the harness to step before its results can be read.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/player/NotificationCategory.h"
#include "data/player/StageClearData.h"
#include "data/tables/ShopPiggybank.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "heroes_shop/PopupPiggyBank.h"
#include "heroes_shop/ShopComponentPiggyBank.h"
#include "progression/GameNotificationSystem.h"
#include "screens/HUDGoods.h"
#include "tests/heroes_shop/ShopScreensFixture.h"

// The piggy bank's two views: what they show of the bank and the purchase that empties it.

namespace {

const engine::Color kNormalFill{0.1f, 0.6f, 0.1f, 1};
const engine::Color kMaxFill{1, 0.5f, 0, 1};

class PiggyBankTest : public ShopScreensFixture {
 protected:
  PiggyBankTest() {
    config->ImageColorDefines.push_back({"ProgressFill_Normal", kNormalFill});
    config->ImageColorDefines.push_back({"ProgressFill_Max", kMaxFill});
    config->Load();
    Text("str_cost_sale_rate_2", "{0}% off");
    Text("str_piggybank_notic_1", "Keep winning");
    Text("str_piggybank_notic_2", "The bank is full");
    auto row = std::make_shared<Kestovar::ShopPiggybankData>();
    row->idx(1);
    row->min(500);
    row->max(3000);
    row->add_value(100);
    row->price("4.99");
    row->sale_tag(200);
    row->product_id("vorel_piggy_001");
    AddRow<Kestovar::ShopPiggybank>(row, "1");
    root.GameNotification().Create();
  }
  void Bank(int gems) { user().PiggyBankSave.Value(gems); }
  int Bank() { return user().PiggyBankSave.Value(); }
  // A missing entry counts as a dot that is off, so false alone does not show that the entry
  // exists.
  bool FullDot() {
    auto* entry = root.GameNotification().GetData(NotificationCategory::PiggyBankFull, -1, -1);
    return entry && entry->on.Value();
  }
  static bool Usable(const PiggyBankParts& p) { return p.buyBtn && p.buyBtn->interactable(); }
  static bool Same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
};

TEST_F(PiggyBankTest, TheSectionTakesTapsFromTheMinimumAndTurnsFullAtTheCap) {
  ShopComponentPiggyBank& bank = ShopComponentPiggyBank::Build(*uiRoot);
  EXPECT_EQ(TextOf(bank.saleText), "200% off");
  EXPECT_EQ(TextOf(bank.parts.minRewardText), "500");
  EXPECT_EQ(TextOf(bank.parts.maxRewardText), "3000");
  struct Case {
    int gems;
    bool usable;
    const char* desc;
    bool full;
  };
  // The amounts sit on both sides of each limit: 499 and 500 part a dead button from a working
  // one, 2999 and 3000 part the normal text and colour from the full ones.
  for (const Case& c : {Case{0, false, "Keep winning", false}, Case{499, false, "Keep winning", false},
                        Case{500, true, "Keep winning", false}, Case{2999, true, "Keep winning", false},
                        Case{3000, true, "The bank is full", true}}) {
    SCOPED_TRACE(c.gems);
    Bank(c.gems);
    bank.Set(nullptr);
    EXPECT_EQ(Usable(bank.parts), c.usable);
    EXPECT_EQ(TextOf(bank.descText), c.desc);
    EXPECT_EQ(TextOf(bank.parts.rewardText), std::to_string(c.gems));
    EXPECT_EQ(bank.parts.gemSlider->value(), static_cast<float>(c.gems));
    EXPECT_TRUE(Same(bank.parts.gemSliderFill->color(), c.full ? kMaxFill : kNormalFill));
    EXPECT_EQ(TextOf(bank.parts.buyBtnText), "4.99");
  }
}

TEST_F(PiggyBankTest, ASectionPurchaseGrantsTheBankEmptiesItAndReportsStageZeroBeforeAnyClear) {
  ShopComponentPiggyBank& bank = ShopComponentPiggyBank::Build(*uiRoot);
  HUDGoods& counter = HUDGoods::Build(*uiRoot, Kestovar::ConfigEnums::CurrencyID::Cash);
  Bank(3000);
  // The dot is refreshed by hand and asserted on first, so that finding it off later shows an
  // effect of the purchase.
  root.GameNotification().UpdateNotification(NotificationCategory::PiggyBankFull);
  ASSERT_TRUE(FullDot());
  // Without a highest cleared stage the event has to report "0"; the popup test below covers the
  // other case with stage 12.
  stage().MainHighStage = nullptr;
  bank.Set(&counter);
  bank.parts.buyBtn->onClick.Invoke();
  h.Step(2);
  EXPECT_EQ(Gems(), 3000);
  EXPECT_EQ(Bank(), 0);
  EXPECT_FALSE(FullDot());
  EXPECT_EQ(TextOf(bank.parts.rewardText), "0");
  EXPECT_FALSE(Usable(bank.parts));
  ASSERT_NE(LastEvent("m_piggy_bank"), nullptr);
  EXPECT_EQ(LastEvent("m_piggy_bank")->Param("place"), "shop");
  // The event carries the amount sold, 3000, although the saved bank is already 0, so that amount
  // has to be taken before the bank is emptied.
  EXPECT_EQ(LastEvent("m_piggy_bank")->Param("value"), "3000");
  EXPECT_EQ(LastEvent("m_piggy_bank")->Param("stage"), "0");
}

TEST_F(PiggyBankTest, BelowTheMinimumOrWithACancelledStoreNothingIsSold) {
  ShopComponentPiggyBank& bank = ShopComponentPiggyBank::Build(*uiRoot);
  Bank(499);
  bank.Set(nullptr);
  // Calling the handler directly goes past the disabled button, so the handler itself has to
  // refuse 499 gems before it reaches the store.
  bank.OnClickPurchase();
  h.Step(2);
  EXPECT_EQ(store().CountCalls("Purchase"), 0);
  Bank(800);
  // The answer is queued before the tap so that this purchase receives it.
  store().purchases.Push(sdk::PurchaseStatus::Cancelled);
  bank.OnClickPurchase();
  h.Step(2);
  EXPECT_EQ(Bank(), 800);
  EXPECT_EQ(Gems(), 0);
  EXPECT_EQ(EventCount("m_piggy_bank"), 0);
}

TEST_F(PiggyBankTest, ThePopupShowsItsFullMarkFromTheMinimumAndSellsAsAPopup) {
  auto high = std::make_shared<StageClearData>();
  high->stageNum = 12;
  stage().MainHighStage = high;
  Bank(499);
  PopupPiggyBank& popup = Open<PopupPiggyBank>([](PopupPiggyBank& p) { p.Init(false, nullptr); });
  EXPECT_EQ(TextOf(popup.tagText), "200% off");
  EXPECT_FALSE(On(popup.maxObj.get()));
  EXPECT_FALSE(Usable(popup.parts));
  Bank(500);
  popup.Init(false, nullptr);
  // The popup's mark is already on at the minimum of 500, while the section above turns full at
  // 3000.
  EXPECT_TRUE(On(popup.maxObj.get()));
  EXPECT_TRUE(Usable(popup.parts));
  EXPECT_EQ(popup.location, InAppPurchaseLocation::popup);
  popup.parts.buyBtn->onClick.Invoke();
  h.Step(2);
  EXPECT_EQ(Gems(), 500);
  EXPECT_EQ(Bank(), 0);
  // The test makes no Init call after the sale, so the popup has to refresh itself.
  EXPECT_FALSE(On(popup.maxObj.get()));
  ASSERT_NE(LastEvent("m_piggy_bank"), nullptr);
  EXPECT_EQ(LastEvent("m_piggy_bank")->Param("place"), "popup");
  EXPECT_EQ(LastEvent("m_piggy_bank")->Param("stage"), "12");
  EXPECT_EQ(store().CountCalls("Purchase"), 1);
}

}  // namespace
