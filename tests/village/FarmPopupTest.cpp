/*
 * Exercises the farm's upgrade popup, whose two cards sell farmers and farm levels for energy. A
 * test sets farm state and energy, loads the farm with the pager over it, taps the farm and waits
 * until the popup is fully shown, then presses a card and checks farm state, energy, sounds and
 * analytics events. Open cards react to changed player data at once, so several tests change
 * energy or the farmer count under an open popup and read the card without a step in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/effects/BarracksLvUpEffect.h"
#include "data/player/IUserDataMode.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/HUDBottom.h"
#include "screens/HUDFarmInfoComponent.h"
#include "tests/village/FarmFixture.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/ButtonPressed.h"
#include "village/ItemCardButtonFarm.h"
#include "village/PopupFarmUpgrade.h"

namespace {

using Kestovar::SharedPopups;

class FarmPopupTest : public FarmFixture {
 protected:
  // The farm loaded with the pager open over it.
  InGameBarracksFarm& FarmWithPager() {
    InGameBarracksFarm& f = LoadFarm();
    root.UISystem().OpenUI<HUDBottom>();
    h.Step(3);
    // On the farm page, where the side buttons stand.
    if (HUDBottom* bottom = root.UISystem().GetUI<HUDBottom>()) {
      bottom->uiState = 1;
      bottom->SetSideBtnVisible(true);
    }
    return f;
  }
  // Taps the farm and waits for its popup.
  PopupFarmUpgrade& TapFarm(InGameBarracksFarm& f) {
    f.OnClickFarm();
    // The tap only starts the opening: f.upPopup may still be null, and a popup that exists has to
    // finish its show phase before its cards are used.
    h.StepUntil([&] { return f.upPopup && f.upPopup->showPhase() == Kestovar::UIBase::ShowPhase::Shown; }, 3);
    EXPECT_TRUE(f.upPopup);
    return *f.upPopup;
  }
  // Item 0 sells farmers and item 1 sells levels; the tests depend on this order of itemList.
  ItemCardButtonFarm& FarmerCard(PopupFarmUpgrade& p) { return *p.itemList[0]; }
  ItemCardButtonFarm& LevelCard(PopupFarmUpgrade& p) { return *p.itemList[1]; }
  bool SideButtons() {
    HUDBottom* bottom = root.UISystem().GetUI<HUDBottom>();
    return bottom && bottom->sideBtnParent && bottom->sideBtnParent->activeSelf();
  }
  int Events(const std::string& name) {
    return static_cast<int>(std::count_if(events->begin(), events->end(),
                                          [&](const RecordingAnalytics::Sent& e) { return e.name == name; }));
  }
};

TEST_F(FarmPopupTest, TheCloseActionRunsAfterTheHideAndASecondHideIsIgnored) {
  InGameBarracksFarm& f = FarmWithPager();
  ASSERT_TRUE(SideButtons());
  int closed = 0;
  // Opened by hand instead of with TapFarm, to pass a close action of the test's own. Setting
  // f.upPopup in the callback lets f.HidePage reach this very popup.
  root.UISystem().OpenUI<PopupFarmUpgrade>(
      [&](PopupFarmUpgrade& popup) {
        f.upPopup = &popup;
        popup.Init();
      },
      [&] { ++closed; });
  h.StepUntil([&] { return f.upPopup && f.upPopup->showPhase() == Kestovar::UIBase::ShowPhase::Shown; }, 3);
  PopupFarmUpgrade& popup = *f.upPopup;
  EXPECT_FALSE(SideButtons());
  popup.Hide();
  // Hide only starts the closing; the action has run by the time the popup object is inactive.
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(popup.Hiding());
  // Another hide, and the farm panel's request through the farm, change nothing.
  popup.Hide();
  f.HidePage();
  h.StepUntil([&] { return !popup.gameObject().activeSelf(); }, 3);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(popup.Hiding());
  EXPECT_TRUE(SideButtons());
  h.Step(5);
  EXPECT_EQ(closed, 1);
}

TEST_F(FarmPopupTest, OpeningThePopupAgainAndAgainKeepsOneSetOfCardSubscriptions) {
  InGameBarracksFarm& f = FarmWithPager();
  // Measures subscriptions by their effect: one left over from an earlier opening would answer too
  // and raise the number of Farm notifications that a single energy change causes.
  auto updatesOfOneEnergyChange = [&] {
    const int before = notifications->Count(Category::Farm);
    mode().Material().Value(mode().Material().Value() + 1);
    return notifications->Count(Category::Farm) - before;
  };
  PopupFarmUpgrade& popup = TapFarm(f);
  // The first opening sets the yardstick, whatever its number; after three more openings the same
  // change must cause exactly as many.
  const int once = updatesOfOneEnergyChange();
  for (int i = 0; i < 3; ++i) {
    popup.Hide();
    h.StepUntil([&] { return !popup.gameObject().activeSelf(); }, 3);
    TapFarm(f);
  }
  EXPECT_EQ(updatesOfOneEnergyChange(), once);
}

TEST_F(FarmPopupTest, TheFarmerCardShowsTheFarmersHiredOfTheMostAndTheNextPrice) {
  InGameBarracksFarm& f = FarmWithPager();
  ItemCardButtonFarm& card = FarmerCard(TapFarm(f));
  // Prices follow the fixture's 20 * (k - 1) * (k - 1) for farmer k. With 2 hired the next is k =
  // 3, so 20 * 2 * 2 = 80; with none hired farmer 1 costs 0, which shows as the free text instead
  // of a number.
  struct Case {
    int hired;
    std::string level, price;
  } cases[] = {{2, "2/10", "80"}, {0, "0/10", SharedPopups::Text("str_free")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hired);
    Hire(c.hired);
    EXPECT_EQ(card.levelText->text(), c.level);
    EXPECT_EQ(card.priceText->text(), c.price);
    EXPECT_FALSE(card.isLimit);
    EXPECT_TRUE(card.priceObj->activeSelf());
  }
}

TEST_F(FarmPopupTest, AnEraLockedCardOnlyToastsTheErasName) {
  Hire(3);  // the fourth farmer wants era 2
  // Far above the 180 that farmer 4 costs, so the era alone stands in the way.
  mode().Material().Value(1000);
  InGameBarracksFarm& f = FarmWithPager();
  ItemCardButtonFarm& card = FarmerCard(TapFarm(f));
  EXPECT_TRUE(card.isLimit);
  EXPECT_TRUE(card.limitObj->activeSelf());
  EXPECT_FALSE(card.priceObj->activeSelf());
  EXPECT_FALSE(card.redDot->activeSelf());
  sound->played.clear();
  card.OnClickCard();
  h.Step(3);
  auto* toast = root.UISystem().GetUI<Kestovar::PopupToastmessage>();
  ASSERT_TRUE(toast);
  EXPECT_EQ(card.limitEraName, SharedPopups::Text("str_era_name_2"));
  EXPECT_EQ(farm().NextOrder, 4);
  EXPECT_EQ(mode().Material().Value(), 1000);
  EXPECT_EQ(std::count(sound->played.begin(), sound->played.end(), "ui_vorel_basic_btn"), 1);
}

TEST_F(FarmPopupTest, TheLevelCardAtTheLastLevelShowsMaxAndIgnoresPresses) {
  // The level lives in a plain field and in a property; the test sets both, so that they agree
  // when the farm loads.
  farm().Level = 5;
  farm().LevelProperty.Value(5);
  mode().Material().Value(1000);
  InGameBarracksFarm& f = FarmWithPager();
  ItemCardButtonFarm& card = LevelCard(TapFarm(f));
  EXPECT_TRUE(card.isMaxLevel);
  EXPECT_EQ(card.priceText->text(), SharedPopups::Text("str_max"));
  EXPECT_EQ(card.levelText->text(), "5/5");
  EXPECT_FLOAT_EQ(card.levelSlider->value(), card.levelSlider->maxValue());
  EXPECT_TRUE(card.maxObj->activeSelf());
  card.OnClickCard();
  EXPECT_EQ(farm().Level, 5);
  EXPECT_EQ(mode().Material().Value(), 1000);
}

TEST_F(FarmPopupTest, AFarmerPurchaseHiresPaysAndReportsIt) {
  Hire(1);
  mode().Material().Value(100);
  InGameBarracksFarm& f = FarmWithPager();
  ItemCardButtonFarm& card = FarmerCard(TapFarm(f));
  EXPECT_TRUE(card.redDot->activeSelf());
  sound->played.clear();
  card.OnClickCard();
  EXPECT_EQ(farm().NextOrder, 3);
  EXPECT_EQ(mode().Material().Value(), 80);
  EXPECT_EQ(std::count(sound->played.begin(), sound->played.end(), "effect_vorel_product"), 1);
  ASSERT_EQ(Events("m_farm_add"), 1);
  // back() is the newest event of any name, so the purchase must send nothing after m_farm_add.
  // The idx is the order of the farmer just bought, 2, while NextOrder already stands at 3.
  const auto& sent = events->back();
  EXPECT_EQ(sent.Param("idx"), "2");
  EXPECT_EQ(sent.Param("use_type"), "0");
  EXPECT_EQ(sent.Param("use_value"), "20");
  SettleFarmers(f);
  EXPECT_EQ(f.farmerList.size(), 2u);
}

TEST_F(FarmPopupTest, ALevelPurchaseRaisesTheLevelWithItsEffectsAndReport) {
  mode().Material().Value(100);
  InGameBarracksFarm& f = FarmWithPager();
  PopupFarmUpgrade& popup = TapFarm(f);
  ItemCardButtonFarm& card = LevelCard(popup);
  EXPECT_EQ(card.levelText->text(), SharedPopups::Format("str_lv2", 1));
  card.OnClickCard();
  EXPECT_EQ(farm().Level, 2);
  // Level 2 costs 30 * 2 = 60, leaving 40 of 100. A trip then brings 10 * 2 = 20 at the first
  // era's 100 percent bonus.
  EXPECT_EQ(mode().Material().Value(), 40);
  EXPECT_EQ(f.farmEachMoney, engine::BigInteger(20));
  ASSERT_EQ(Events("m_farm_upgrade"), 1);
  EXPECT_EQ(events->back().Param("lv"), "2");
  EXPECT_EQ(events->back().Param("use_value"), "60");
  h.Step(3);
  EXPECT_TRUE(popup.levelUpAnim->CurrentState(0).IsName("LevelUp"));
  bool effect = false;
  for (auto* fx : engine::FindObjectsOfType<BarracksLvUpEffect>())
    effect = effect || fx->gameObject().activeInHierarchy();
  EXPECT_TRUE(effect);
}

TEST_F(FarmPopupTest, HoldingTheFarmerCardHiresOneFarmerPerClickIntervalEachReported) {
  mode().Material().Value(1000);
  InGameBarracksFarm& f = FarmWithPager();
  ItemCardButtonFarm& card = FarmerCard(TapFarm(f));
  ButtonPressed& button = *card.cardBtn;
  h.SetFixedDelta(0.05);
  button.OnPointerDown(nullptr);
  // Holding for 1.6 s in steps of 0.05 s makes three purchases. A longer hold would hire no more
  // here, as farmer 4 wants era 2.
  h.StepSeconds(1.6);
  button.OnPointerUp(nullptr);
  h.Step(2);
  EXPECT_EQ(Events("m_farm_add"), 3);
  EXPECT_EQ(farm().NextOrder, 4);
  // 0 + 20 + 80 energy for the first three farmers.
  EXPECT_EQ(mode().Material().Value(), 900);
  SettleFarmers(f);
  EXPECT_EQ(f.farmerList.size(), 3u);
}

TEST_F(FarmPopupTest, ACardsDotNeedsTheEnergyAndHidesDuringATutorial) {
  Hire(1);  // the next farmer costs 20
  InGameBarracksFarm& f = FarmWithPager();
  ItemCardButtonFarm& card = FarmerCard(TapFarm(f));
  // The exact price is enough: 19 leaves the dot off, 20 turns it on.
  mode().Material().Value(19);
  EXPECT_FALSE(card.redDot->activeSelf());
  mode().Material().Value(20);
  EXPECT_TRUE(card.redDot->activeSelf());
  // The active tutorial is named before the property changes, because the change of the property
  // is what makes the card look again. Ending the tutorial keeps the same order.
  tutorial->active = "5";
  tutorial->IsActiveTutoProperty.Value(true);
  EXPECT_FALSE(card.redDot->activeSelf());
  mode().Material().Value(30);
  EXPECT_FALSE(card.redDot->activeSelf());
  tutorial->active.clear();
  tutorial->IsActiveTutoProperty.Value(false);
  EXPECT_TRUE(card.redDot->activeSelf());
  // Without the energy nothing is bought; the farmer card answers with the button's sound.
  mode().Material().Value(5);
  sound->played.clear();
  card.OnClickCard();
  EXPECT_EQ(farm().NextOrder, 2);
  EXPECT_EQ(mode().Material().Value(), 5);
  EXPECT_EQ(std::count(sound->played.begin(), sound->played.end(), "ui_vorel_basic_btn"), 1);
}

}  // namespace
