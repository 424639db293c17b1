/*
 * Checks the currency bar against the real user data, reward hooks and UI system of a test bed.
 * Each counter shows a balance plus an offset, and a negative offset keeps a granted amount out of
 * sight until its flying icon lands. Tests open the bar, change balances or offsets, and read the
 * counter texts back. Others cover the data subscription over hides and destruction, the landing
 * positions of icons, the canvas order and the buttons.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/RewardScreens.h"
#include "data/player/IUserDataMode.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/HUD.h"
#include "screens/HUDUserInfoComponent.h"
#include "screens/PopupOption.h"
#include "tests/screens/ScreensTestBed.h"
#include "ui/UISystem.h"

namespace screenstest {
namespace {

using engine::BigInteger;

class HUDTest : public ScreensTestBed {
 protected:
  // Balances are set before the bar opens, and the expected texts build on them: 500 money, 50
  // material, 70 cash.
  HUDTest() {
    mode().Money().Value(BigInteger(500));
    mode().Material().Value(50);
    user().Cash.Value(70);
  }
  // Opening may take several frames, so this steps until the UI system returns the bar, then once
  // more before texts are read. It also fills bar, which the text helpers and Mark dereference, so
  // call it first.
  HUD& Open() {
    ui().OpenUI<HUD>();
    EXPECT_TRUE(h.StepUntil([&] { return (bar = ui().GetUI<HUD>()) != nullptr; }, 1));
    h.Step();
    return *bar;
  }
  std::string Money() const { return bar->MoneyText->text(); }
  std::string Material() const { return bar->MaterialText->text(); }
  std::string Cash() const { return bar->CashText->text(); }
  // Overwrites the counters with texts no balance can produce, so a letter that survives shows its
  // counter was not rewritten.
  void Mark() {
    bar->MoneyText->text("m");
    bar->MaterialText->text("e");
    bar->CashText->text("g");
  }
  HUD* bar = nullptr;
};

// ---- held-back amounts

struct HoldCase {
  const char* name;
  int idx;
  int64_t offset;
  const char* money;
  const char* material;
  const char* cash;
};

// HUDTest is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class HUDHoldTest : public HUDTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HUDHoldTest, ACounterShowsBalancePlusOffsetOrTheBalanceWhenThatIsNegative) {
  const HoldCase& c = GetParam();
  Open();
  bar->SetDisplayCurrency(HUD::CurrencyRewardType, c.idx, BigInteger(c.offset));
  EXPECT_EQ(Money(), c.money);
  EXPECT_EQ(Material(), c.material);
  EXPECT_EQ(Cash(), c.cash);
}

// With 50 in hand, -20 shows 30, but -80 would give -30, so the plain 50 is shown. Exactly 0 is
// not negative: 70 with -70 shows 0.
INSTANTIATE_TEST_SUITE_P(EachCounter, HUDHoldTest,
                         ::testing::Values(HoldCase{"EnergyPartly", 2, -20, "500", "30", "70"},
                                           HoldCase{"EnergyBeyondBalance", 2, -80, "500", "50", "70"},
                                           HoldCase{"MoneyPartly", 1, -300, "200", "50", "70"},
                                           HoldCase{"MoneyBeyondBalance", 1, -800, "500", "50", "70"},
                                           HoldCase{"GemsPartly", 3, -69, "500", "50", "1"},
                                           HoldCase{"GemsToZero", 3, -70, "500", "50", "0"}),
                         [](const ::testing::TestParamInfo<HoldCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(HUDTest, AnotherRewardTypeChangesNothingAndWritesNothing) {
  Open();
  Mark();
  // The index would fit the cash counter, but reward type 3 is not the currency type, so neither
  // the offset nor a text changes.
  bar->SetDisplayCurrency(3, 3, BigInteger(-5));
  EXPECT_EQ(bar->displayCash, 0);
  EXPECT_EQ(Money() + Material() + Cash(), "meg");
}

TEST_F(HUDTest, ACurrencyWithoutACounterChangesNoOffsetButRewritesAllThree) {
  Open();
  bar->SetDisplayCurrency(1, 3, BigInteger(-5));
  Mark();
  // Index 4 has no counter, yet the call still refreshes the texts. The earlier cash offset stays
  // in force, hence 70 - 5 = 65.
  bar->SetDisplayCurrency(1, 4, BigInteger(-9));
  EXPECT_EQ(bar->displayCash, -5);
  EXPECT_EQ(bar->displayMaterial, 0);
  EXPECT_EQ(bar->displayMoney, BigInteger(0));
  EXPECT_EQ(Money(), "500");
  EXPECT_EQ(Material(), "50");
  EXPECT_EQ(Cash(), "65");
}

TEST_F(HUDTest, TheLaterOfTwoOverlappingHoldsDecides) {
  Open();
  bar->SetDisplayCurrency(1, 3, BigInteger(-5));
  // A second hold replaces the first and does not add to it: 70 - 2 = 68, where a sum would give
  // 63.
  bar->SetDisplayCurrency(1, 3, BigInteger(-2));
  EXPECT_EQ(bar->displayCash, -2);
  EXPECT_EQ(Cash(), "68");
}

TEST_F(HUDTest, ReleasingOneCurrencyRewritesOnlyItsCounter) {
  Open();
  bar->SetDisplayCurrency(1, 1, BigInteger(-100));
  bar->SetDisplayCurrency(1, 2, BigInteger(-10));
  bar->SetDisplayCurrency(1, 3, BigInteger(-7));
  Mark();
  // Type and index pick one counter to release; the call without arguments further down releases
  // all three.
  bar->ReturnDisplayMoney(1, 2);
  EXPECT_EQ(bar->displayMaterial, 0);
  EXPECT_EQ(Material(), "50");
  EXPECT_EQ(Money(), "m");
  EXPECT_EQ(Cash(), "g");
  EXPECT_EQ(bar->displayMoney, BigInteger(-100));
  EXPECT_EQ(bar->displayCash, -7);

  // Another type, or an index without a counter, releases nothing.
  bar->ReturnDisplayMoney(3, 1);
  bar->ReturnDisplayMoney(1, 4);
  EXPECT_EQ(bar->displayMoney, BigInteger(-100));
  EXPECT_EQ(Money(), "m");

  bar->ReturnDisplayMoney();
  EXPECT_EQ(bar->displayMoney, BigInteger(0));
  EXPECT_EQ(bar->displayCash, 0);
  EXPECT_EQ(Money() + "," + Material() + "," + Cash(), "500,50,70");
}

TEST_F(HUDTest, AHoldOutsideThe32BitRangeSaturatesInsteadOfWrapping) {
  Open();
  bar->SetDisplayCurrency(1, 2, BigInteger::Parse("-99999999999"));
  // The offset is clamped to the 32-bit minimum. Added to 50 it is still negative, so the balance
  // is shown.
  EXPECT_EQ(bar->displayMaterial, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(Material(), "50");
  bar->SetDisplayCurrency(1, 3, BigInteger::Parse("99999999999"));
  EXPECT_EQ(bar->displayCash, std::numeric_limits<int32_t>::max());
  // Adding 70 to the largest 32-bit offset must not wrap either, so the text stays at the maximum.
  EXPECT_EQ(Cash(), std::to_string(std::numeric_limits<int32_t>::max()));
}

TEST_F(HUDTest, HeldBackAmountsSurviveHidesAndShowsAndChangesUseTheOffsetInForce) {
  Open();
  bar->SetDisplayCurrency(1, 2, BigInteger(-20));
  bar->gameObject().SetActive(false);
  bar->gameObject().SetActive(true);
  h.Step();
  EXPECT_EQ(Material(), "30");
  mode().Material().Value(60);
  // A balance change is written at once with the offset still applied: 60 - 20 = 40. After the
  // release, 61 is shown whole.
  EXPECT_EQ(Material(), "40");
  bar->ReturnDisplayMoney(1, 2);
  mode().Material().Value(61);
  EXPECT_EQ(Material(), "61");
}

// ---- subscriptions and positions

TEST_F(HUDTest, AfterTenBattlesAMoneyChangeIsWrittenThroughOneSubscription) {
  Open();
  // Subscribed after the bar's first binding: a binding of the first show left in place would write
  // the new amount before this runs.
  std::string seenBefore;
  bool changed = false;
  // The flag ignores calls made before the measured change. Seeing the old 500 here means the
  // bar's current binding runs after this one, as a binding renewed on the last show does.
  auto watch = mode().Money().Subscribe([&](const BigInteger&) {
    if (changed) seenBefore = Money();
  });
  for (int battle = 0; battle < 10; ++battle) {
    bar->gameObject().SetActive(false);
    h.Step();
    bar->gameObject().SetActive(true);
    h.Step();
  }
  changed = true;
  mode().Money().Value(BigInteger(1234));
  EXPECT_EQ(seenBefore, "500");
  EXPECT_EQ(Money(), "1234");
  // The callback refers to locals of this test, so it must be gone before they are.
  watch.Dispose();
}

TEST_F(HUDTest, ADestroyedBarIsNoLongerWritten) {
  Open();
  engine::Destroy(&bar->gameObject());
  h.Step();
  // From here on bar points to a destroyed object, so the test looks at logged errors and not at
  // the counter texts.
  mode().Money().Value(BigInteger(9));
  user().Cash.Value(9);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(HUDTest, FlyingCurrenciesLandOnTheirCountersAndNothingElseOnTheBar) {
  Open();
  using Id = Kestovar::ConfigEnums::CurrencyID;
  bar->CashText->transform().position({1, 2, 0});
  bar->MaterialText->transform().position({3, 4, 0});
  bar->MoneyText->transform().position({5, 6, 0});
  // The counters get distinct positions away from the origin, so a mix-up shows. Currencies
  // without a counter yield the zero vector, and all three ways of asking must agree.
  const struct {
    Id id;
    engine::Vector3 at;
  } cases[] = {{Id::Cash, {1, 2, 0}},
               {Id::Material, {3, 4, 0}},
               {Id::Money, {5, 6, 0}},
               {Id::Rune, {0, 0, 0}},
               {Id::HeroTicket, {0, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.id));
    EXPECT_EQ(bar->GetHUDWorldPos(c.id), c.at);
    EXPECT_EQ(bar->GetHUDWorldPos(static_cast<int>(c.id)), c.at);
    EXPECT_EQ(root->GetRewardEndPos(1, static_cast<int>(c.id), false), c.at);
  }
}

TEST_F(HUDTest, WithoutAnOpenBarNothingIsHeldBack) {
  auto& screens = Kestovar::RewardScreens::Current();
  ASSERT_TRUE(screens.HoldBackCurrency);
  // False reports that no bar took the hold. The grant below still raises the balance from 70 to
  // 100 at once, and its landing callback still runs.
  EXPECT_FALSE(screens.HoldBackCurrency(3, BigInteger(-5)));
  EXPECT_EQ(root->GetRewardEndPos(1, 3, false), (engine::Vector3{0, 0, 0}));
  bool landed = false;
  ProjectUtility::PlayGoodsEffect({100, 100, 0}, 1, 3, BigInteger(30), false, [&] { landed = true; });
  EXPECT_EQ(user().Cash.Value(), 100);
  EXPECT_TRUE(h.StepUntil([&] { return landed; }, 5));
}

TEST_F(HUDTest, AGrantedCurrencyIconHoldsItsCounterBackUntilItLands) {
  Open();
  bool landed = false;
  ProjectUtility::PlayGoodsEffect({100, 100, 0}, 1, 3, BigInteger(30), false, [&] { landed = true; });
  EXPECT_EQ(user().Cash.Value(), 100);
  EXPECT_EQ(Cash(), "70");
  // The balance is already 100, so an offset of -30 keeps the text at 70. Landing clears the
  // offset and the text catches up.
  EXPECT_EQ(bar->displayCash, -30);
  ASSERT_TRUE(h.StepUntil([&] { return landed; }, 5));
  EXPECT_EQ(Cash(), "100");
  EXPECT_EQ(bar->displayCash, 0);
}

TEST_F(HUDTest, TheRewardHooksReachTheOpenBar) {
  Open();
  auto& screens = Kestovar::RewardScreens::Current();
  EXPECT_TRUE(screens.HoldBackCurrency(2, BigInteger(-20)));
  EXPECT_EQ(Material(), "30");
  screens.ReturnDisplayCurrency(1, 2);
  EXPECT_EQ(Material(), "50");
  screens.HoldBackCurrency(1, BigInteger(-300));
  screens.ReturnDisplayMoney();
  EXPECT_EQ(Money(), "500");
}

// ---- the rest of the bar

TEST_F(HUDTest, TheBarSitsBelowThePagesAndComesBackToItsOrderAfterTheTop) {
  Open();
  engine::ui::Canvas* canvas = bar->canvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder(), 99);
  ui().ScreenTopOn(true, Kestovar::UIBase::HUDType::OnlyTop);
  EXPECT_EQ(canvas->sortingOrder(), 20000);
  EXPECT_TRUE(bar->IsScreenTopOn());
  // Lowering with a different HUD type than the one used for raising still restores 99.
  ui().ScreenTopOn(false, Kestovar::UIBase::HUDType::All);
  EXPECT_EQ(canvas->sortingOrder(), 99);
}

TEST_F(HUDTest, TheSettingsButtonOpensTheOptionsAndTheCounterTapsNothing) {
  Open();
  bar->moneyBtn->onClick.Invoke();
  bar->materialBtn->onClick.Invoke();
  bar->cashBtn->onClick.Invoke();
  // A popup may need some frames to open, so a few are stepped before counting none.
  h.Step(3);
  EXPECT_EQ(ui().GetOpenPopupCount(), 0);
  bar->optionBtn->onClick.Invoke();
  EXPECT_TRUE(h.StepUntil([&] { return ui().GetUI<PopupOption>() != nullptr; }, 1));
}

TEST_F(HUDTest, TheEraEmblemFliesToTheEraWidgetsIcon) {
  Open();
  ASSERT_NE(bar->UserInfo(), nullptr);
  // The bar must report the same spot as its user info widget, while the menu position follows
  // menu_image.
  EXPECT_EQ(bar->GetEraIconPos(), bar->UserInfo()->GetEraIconPos());
  bar->menu_image->transform().position({2, 3, 0});
  EXPECT_EQ(bar->GetMenuPos(), (engine::Vector3{2, 3, 0}));
}

TEST_F(HUDTest, TheEnergyGroupCanBeHidden) {
  Open();
  bar->ShowMaterial(false);
  EXPECT_FALSE(bar->materialLayout->activeSelf());
  bar->ShowMaterial(true);
  EXPECT_TRUE(bar->materialLayout->activeSelf());
}

}  // namespace
}  // namespace screenstest
