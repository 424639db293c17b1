/*
 * Checks the currency counter HUDGoods, from its balance text and icon to its part in reward
 * flights, and the panel HUDTotal. A counter is bound to one currency when it is built and
 * rewrites its text as that balance changes. Reward effects raise the balance at the start but
 * pause the counter, so the old number stays until the reward lands and the pause is lifted. The
 * tests therefore look at the balance and the text separately, and some destroy the counter in
 * mid-flight to see that the effect still ends properly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/HUDGoods.h"
#include "screens/HUDTotal.h"
#include "tests/screens/ScreensTestBed.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupItemContentReward.h"

namespace screenstest {
namespace {

using engine::BigInteger;
using Id = Kestovar::ConfigEnums::CurrencyID;

// The currency pictures the counters take, without a currency table.
const char* kIcons = R"({"atlases": {"DynamicAtlas": [
  {"name": "Dynamic_Icon_Goods_GameMoney", "size": [64, 64], "color": "#FFD54FFF"},
  {"name": "Dynamic_Icon_Goods_Gem", "size": [64, 64], "color": "#4FC3F7FF"},
  {"name": "Dynamic_Icon_HeroTicket01", "size": [64, 64], "color": "#BA68C8FF"}]}})";

class HUDGoodsTest : public ScreensTestBed {
 protected:
  // The icon configuration is global and would otherwise be seen by the tests that run next.
  ~HUDGoodsTest() override { Kestovar::Config::SetInstance(nullptr); }
  HUDGoodsTest() {
    auto config = Kestovar::Config::FromJson(kIcons);
    config->Load();
    Kestovar::Config::SetInstance(config);
    // The starting balances differ from each other, so a counter bound to the wrong currency gives
    // itself away.
    mode().Money().Value(BigInteger(500));
    mode().Material().Value(50);
    user().Cash.Value(70);
    holder = engine::GameObject::CreateUI("Screen", &uiRoot->transform());
  }
  // A counter as the template of a screen makes it.
  HUDGoods& Make(Id type) {
    // No Init follows: when Make returns, the counter already shows its balance and follows it.
    engine::ConstructionScope scope;
    return HUDGoods::Build(*holder, type);
  }
  std::shared_ptr<ItemData> Item(int id, int count) {
    auto item = std::make_shared<ItemData>(id, count);
    item->Create();
    // Ticket counters follow this property, so the count is written here as well as given to the
    // constructor.
    item->CountProperty.Value(count);
    return item;
  }
  static std::string Shown(const HUDGoods& goods) { return goods.valueText->text(); }

  engine::Ref<engine::GameObject> holder;
};

TEST_F(HUDGoodsTest, EachCurrencyShowsItsBalance) {
  // One below the largest 32-bit signed integer, the highest rune balance that is still written
  // out in full.
  user().Rune.Value(BigInteger(2147483646));
  const struct {
    Id type;
    const char* shown;
  } cases[] = {{Id::Money, "500"}, {Id::Material, "50"}, {Id::Cash, "70"}, {Id::Rune, "2147483646"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(Shown(Make(c.type)), c.shown);
  }
}

TEST_F(HUDGoodsTest, RunesFromTheLargestIntegerOnShowInTheShortForm) {
  HUDGoods& goods = Make(Id::Rune);
  // Exactly the largest 32-bit signed integer, where the short form begins. The expected text
  // comes from the shared formatter, so the test fixes the switch and not the digits.
  user().Rune.Value(BigInteger(2147483647));
  EXPECT_EQ(Shown(goods), Kestovar::Utility::CalculateMoneyToString(BigInteger(2147483647)));
  // Released from a pause, runes take the short form whatever their size, until they next change.
  user().Rune.Value(BigInteger(1234567));
  EXPECT_EQ(Shown(goods), "1234567");
  goods.SetPause(true);
  goods.SetPause(false);
  EXPECT_EQ(Shown(goods), "1,234.5k");
  user().Rune.Value(BigInteger(1234568));
  EXPECT_EQ(Shown(goods), "1234568");
}

TEST_F(HUDGoodsTest, ATicketCounterWaitsForItsTicketAndThenFollowsItEvenWhilePaused) {
  HUDGoods& goods = Make(Id::HeroTicket);
  // Without a ticket item in the list the counter shows 0. Item 102 belongs to another ticket and
  // must leave it there; item 101 is the one awaited.
  EXPECT_EQ(Shown(goods), "0");
  mode().ItemData().Add(Item(102, 4));
  EXPECT_EQ(Shown(goods), "0");
  auto ticket = Item(101, 3);
  mode().ItemData().Add(ticket);
  EXPECT_EQ(Shown(goods), "3");
  // The pause holds back balances but not tickets, so the 5 comes through at once.
  goods.SetPause(true);
  ticket->CountProperty.Value(5);
  EXPECT_EQ(Shown(goods), "5");
}

TEST_F(HUDGoodsTest, AnOwnedTicketIsFollowedFromTheStart) {
  auto ticket = Item(102, 2);
  // The ticket is in the list before the counter is built, so it has to be found by a search at
  // binding and not through an Add.
  mode().ItemData().Add(ticket);
  HUDGoods& goods = Make(Id::HeroSuperTicket);
  EXPECT_EQ(Shown(goods), "2");
  ticket->CountProperty.Value(1);
  EXPECT_EQ(Shown(goods), "1");
}

TEST_F(HUDGoodsTest, APausedCounterKeepsItsTextUntilThePauseIsLifted) {
  HUDGoods& goods = Make(Id::Cash);
  goods.SetPause(true);
  // The change during the pause is not lost: lifting the pause reads the balance again and shows
  // 90.
  user().Cash.Value(90);
  EXPECT_EQ(Shown(goods), "70");
  goods.SetPause(false);
  EXPECT_EQ(Shown(goods), "90");
}

TEST_F(HUDGoodsTest, ATypeWithoutABalanceBindsNothing) {
  HUDGoods& goods = Make(Id::StoreMoney);
  // The text stands for whatever the asset carries. Neither foreign balances nor lifting a pause
  // may overwrite it when the type has no balance.
  goods.valueText->text("asset");
  user().Cash.Value(1);
  mode().Money().Value(BigInteger(2));
  goods.SetPause(true);
  goods.SetPause(false);
  EXPECT_EQ(Shown(goods), "asset");
}

TEST_F(HUDGoodsTest, TheIconIsTheCurrencysPicture) {
  for (Id type : {Id::Money, Id::Cash, Id::HeroTicket}) {
    SCOPED_TRACE(static_cast<int>(type));
    HUDGoods& goods = Make(type);
    ASSERT_NE(goods.typeImg->sprite(), nullptr);
    EXPECT_EQ(goods.typeImg->sprite(), Kestovar::Config::Instance()->GetCurrencyImg(type));
  }
}

TEST_F(HUDGoodsTest, ItLandsOnItsIconOrOnItselfWithoutOne) {
  HUDGoods& goods = Make(Id::Cash);
  goods.typeImg->transform().position({7, 8, 0});
  EXPECT_EQ(goods.GetIconPos(), (engine::Vector3{7, 8, 0}));
  engine::Destroy(&goods.typeImg->gameObject());
  // The step lets the destruction take effect before the position is asked, so the counter has to
  // fall back on its own place.
  h.Step();
  goods.transform().position({1, 1, 0});
  EXPECT_EQ(goods.GetIconPos(), (engine::Vector3{1, 1, 0}));
}

TEST_F(HUDGoodsTest, AGrantedCurrencyFlyingToTheCounterPausesItUntilItLands) {
  HUDGoods& goods = Make(Id::Cash);
  bool landed = false;
  // Type 1 with index 3 is the cash currency. The 30 are granted at the call, making 70 + 30 =
  // 100, while the text waits for the landing.
  ProjectUtility::PlayGoodsEffect(goods, {100, 100, 0}, 1, 3, BigInteger(30), false, [&] { landed = true; });
  EXPECT_EQ(user().Cash.Value(), 100);
  EXPECT_TRUE(goods.updatePause);
  EXPECT_EQ(Shown(goods), "70");
  ASSERT_TRUE(h.StepUntil([&] { return landed; }, 5));
  EXPECT_FALSE(goods.updatePause);
  EXPECT_EQ(Shown(goods), "100");
}

TEST_F(HUDGoodsTest, ACounterGoneBeforeTheLandingIsNotTouched) {
  HUDGoods& goods = Make(Id::Cash);
  bool landed = false;
  ProjectUtility::PlayGoodsEffect(goods, {100, 100, 0}, 1, 3, BigInteger(30), false, [&] { landed = true; });
  // The counter goes while the reward is in the air. The landing must still be reported, and the
  // balance keeps the 30 granted at the start.
  engine::Destroy(holder.get());
  ASSERT_TRUE(h.StepUntil([&] { return landed; }, 5));
  EXPECT_EQ(user().Cash.Value(), 100);
}

TEST_F(HUDGoodsTest, SeveralRewardsFlyToTheirCustomCounterWhichWaitsForItsIcon) {
  HUDGoods& goods = Make(Id::Cash);
  // The lists run in parallel, one entry for each reward. Only the first reward is sent to a
  // counter of its own; the second has no target and takes the usual way.
  std::vector<bool> custom{true, false};
  std::vector<engine::Component*> targets{&goods, nullptr};
  int ended = 0;
  root->PlayMultiGoodsEffect(
      0.2f, {1, 1}, {3, 2}, {30, 5}, [&] { ++ended; }, &custom, &targets);
  EXPECT_EQ(user().Cash.Value(), 100);
  EXPECT_TRUE(goods.updatePause);
  EXPECT_EQ(Shown(goods), "70");
  // The callback runs once for each reward, so two calls mean that both flights are over.
  ASSERT_TRUE(h.StepUntil([&] { return ended == 2; }, 6));
  EXPECT_FALSE(goods.updatePause);
  EXPECT_EQ(Shown(goods), "100");
}

TEST_F(HUDGoodsTest, TheRewardOpeningAimsAtTheCounterThroughItsTarget) {
  HUDGoods& goods = Make(Id::Material);
  goods.typeImg->transform().position({3, 3, 0});
  // The target passes the pause and the icon position on to the counter without keeping it alive.
  auto target = goods.CounterTarget();
  ASSERT_TRUE(static_cast<bool>(target));
  EXPECT_EQ(target.GetIconPos(), (engine::Vector3{3, 3, 0}));
  target.SetPause(true);
  mode().Material().Value(80);
  EXPECT_EQ(Shown(goods), "50");
  target.SetPause(false);
  EXPECT_EQ(Shown(goods), "80");
  engine::Destroy(holder.get());
  h.Step();
  // After the counter is destroyed, a pause through the target does nothing and the position reads
  // as zero.
  target.SetPause(true);
  EXPECT_EQ(target.GetIconPos(), (engine::Vector3{0, 0, 0}));
}

TEST_F(HUDGoodsTest, TheRewardOpeningHoldsTheCounterUntilItsBoxLands) {
  HUDGoods& goods = Make(Id::Cash);
  ui().OpenUI<Kestovar::PopupItemContentReward>([&](Kestovar::PopupItemContentReward& popup) {
    // The target is set before Init, so that the opening already knows which counter to hold.
    popup.customGemInfo = goods.CounterTarget();
    popup.Init(1, 3, BigInteger(40));
  });
  // The grant arrives first, 70 + 40 = 110, with the text still at 70. The second wait ends when
  // the box lands and the counter is released.
  ASSERT_TRUE(h.StepUntil([&] { return user().Cash.Value() == 110; }, 2));
  EXPECT_EQ(Shown(goods), "70");
  EXPECT_TRUE(h.StepUntil([&] { return Shown(goods) == "110"; }, 10));
  EXPECT_FALSE(goods.updatePause);
}

TEST_F(HUDGoodsTest, TheTotalPanelFollowsThreeBalancesAndKeepsTheOtherTexts) {
  HUDTotal* total = nullptr;
  {
    engine::ConstructionScope scope;
    total = &HUDTotal::Build(*holder);
  }
  EXPECT_EQ(total->moneyText->text(), "500");
  EXPECT_EQ(total->materialText->text(), "50");
  EXPECT_EQ(total->cashText->text(), "70");
  // Tickets are not bound in this panel, so the text it was built with is kept for comparison
  // after the balances change and the buttons are tapped.
  const std::string ticket = total->ticketText->text();
  user().Cash.Value(3);
  mode().Money().Value(BigInteger(123456));
  EXPECT_EQ(total->cashText->text(), "3");
  EXPECT_EQ(total->moneyText->text(), "123.4k");
  // These buttons open nothing here, which the popup count at the end confirms.
  for (auto* button : {total->ticketBtn.get(), total->eventTicketBtn.get(), total->empireCoinBtn.get(),
                       total->cashBtn.get()})
    button->onClick.Invoke();
  EXPECT_EQ(total->ticketText->text(), ticket);
  EXPECT_EQ(ui().GetOpenPopupCount(), 0);
}

}  // namespace
}  // namespace screenstest
