/*
 * Checks the farm panel of the HUD: farmer count, amount, era bonus, level and booster button. The
 * fixture fills the farm and era tables and sets 600 as the longest boost; each test then changes
 * properties of the farm record, the boosts, the shop or the tutorial and reads the widgets,
 * mostly without stepping, since the bound handlers run inside the property write. Init binds the
 * panel and Hide releases it, so state set before Make tests the first fill and state set later
 * tests the following. The look of the booster button is decided by several sources together: the
 * clearing of tutorial "1", the ads-free state, the boost and a running tutorial.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/EraData.h"
#include "data/player/FarmData.h"
#include "data/player/StageData.h"
#include "data/tables/Era.h"
#include "data/tables/Farm.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "heroes_shop/BoostSystem.h"
#include "heroes_shop/ShopSystem.h"
#include "screens/HUDFarmInfoComponent.h"
#include "tests/screens/ScreensTestBed.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/widgets/AnimationEventReceive.h"
#include "village/InGameBarracksFarm.h"
#include "village/InGameStage.h"
#include "village/PopupFarmBooster.h"
#include "village/PopupFarmUpgrade.h"

namespace screenstest {
namespace {

using engine::BigInteger;

// A tutorial that runs as far as the questions are concerned.
class RunningTutorial : public TutorialSystem {
 public:
  // While the flag is set every key counts as active; otherwise the base class answers from its
  // own state.
  bool IsActive(const std::string& key) const override { return running || TutorialSystem::IsActive(key); }
  // Setting this notifies nobody. A test also has to write IsActiveTutoProperty for the panel to
  // look again.
  bool running = false;
};

const char* kColours = R"({"TextColorDefines": [{"key_string": "Default_Blue", "color": "#1E88E5FF"}]})";

class HUDFarmInfoComponentTest : public ScreensTestBed {
 protected:
  HUDFarmInfoComponentTest() {
    auto config = Kestovar::Config::FromJson(kColours);
    config->Load();
    Kestovar::Config::SetInstance(config);
    auto recording = std::make_unique<RunningTutorial>();
    tutorial = recording.get();
    root->Replace<TutorialSystem>(std::move(recording));
    // The trailing space parts the era name from the coloured multiplier that follows, and Bonus
    // repeats it in the expected text.
    Text("str_farm_era_bonus", "{0} bonus ");
    Text("str_era_short_name_1", "Stone");
    Text("str_era_short_name_2", "Bronze");
    Define("booster_max_limit_time", 600);
    // The orders leave a gap so that the last order, 5, differs from the number of rows, 3. A
    // panel that counted rows would show the wrong maximum.
    for (int order : {1, 2, 5}) {
      auto row = std::make_shared<Kestovar::FarmData>();
      row->order(order);
      AddRow<Kestovar::Farm>(row, std::to_string(order));
    }
    // The bonus is a percentage shown as a whole multiplier: 100 and 150 both read x1, and 200
    // reads x2.
    EraRow(1, 100);
    EraRow(2, 150);
    EraRow(3, 200);
    holder = engine::GameObject::CreateUI("Screen", &uiRoot->transform());
  }
  ~HUDFarmInfoComponentTest() override { Kestovar::Config::SetInstance(nullptr); }

  void EraRow(int idx, int bonus) {
    auto row = std::make_shared<Kestovar::EraData>();
    row->idx(idx);
    row->short_name("str_era_short_name_" + std::to_string(idx));
    row->farm_bonus(bonus);
    AddRow<Kestovar::Era>(row, std::to_string(idx));
  }
  HUDFarmInfoComponent& Make(bool init = true) {
    {
      engine::ConstructionScope scope;
      panel = &HUDFarmInfoComponent::Build(*holder);
    }
    if (init) panel->Init();
    return *panel;
  }
  FarmData& farm() { return *stage().FarmState; }
  BoostSystem& boost() { return root->BoostSystem(); }
  HUDFarmInfoComponent::BoostButton& button() { return panel->boostButton; }
  bool ButtonShown() const { return panel->boostButton.btn->gameObject().activeSelf(); }
  bool BarShown() const { return panel->boostButton.progress->gameObject().activeSelf(); }
  bool DotShown() const { return panel->boostButton.reddot->activeSelf(); }
  bool AdsFreeLook() const { return panel->boostButton.adsFreeObj->activeSelf(); }
  // Colours the multiplier with the same helper and colour key the panel is expected to use, so
  // Bonus("Bronze", 1) is "Bronze bonus " followed by a blue x1.
  std::string Bonus(const std::string& era, int times) {
    return era + " bonus " +
           ProjectUtility::GetColoredText(Kestovar::Config::Instance()->GetTextColor("Default_Blue"),
                                          "x" + std::to_string(times));
  }

  RunningTutorial* tutorial = nullptr;
  engine::Ref<engine::GameObject> holder;
  HUDFarmInfoComponent* panel = nullptr;
};

// ---- the texts

TEST_F(HUDFarmInfoComponentTest, FarmersCountAgainstTheLastRowsOrder) {
  Make();
  EXPECT_EQ(panel->maxUnit, 5);
  EXPECT_EQ(panel->unitCountText->text(), "0/5");
  // NextOrder is the order of the farmer still to come, so 3 means that two are there. The field
  // is written before the property because the property write is what triggers the panel.
  farm().NextOrder = 3;
  farm().NextOrderProperty.Value(3);
  EXPECT_EQ(panel->unitCountText->text(), "2/5");
}

TEST_F(HUDFarmInfoComponentTest, TheAmountIsRewrittenOnMoneyFarmerAndBoostChanges) {
  farm().FarmEachMoney.Value(BigInteger(123456));
  Make();
  // The short form cuts digits off instead of rounding: 123.456 thousand reads 123.4k, not 123.5k.
  EXPECT_EQ(panel->amountText->text(), "123.4k");
  farm().FarmEachMoney.Value(BigInteger(777));
  EXPECT_EQ(panel->amountText->text(), "777");
  // The amount itself does not change in the next steps. Spoiling the text first makes a return to
  // "777" proof that it was written again.
  panel->amountText->text("x");
  farm().NextOrder = 2;
  farm().NextOrderProperty.Value(2);
  EXPECT_EQ(panel->amountText->text(), "777");
  panel->amountText->text("x");
  boost().IsFarmBoost.Value(true);
  EXPECT_EQ(panel->amountText->text(), "777");
}

TEST_F(HUDFarmInfoComponentTest, TheEraLineShowsTheWholeBonusInBlue) {
  stage().EraState->CurrentEraProperty.Value(2);
  Make();
  EXPECT_EQ(panel->eraBonusText->text(), Bonus("Bronze", 1)) << "150 shows its whole part";
  stage().EraState->CurrentEraProperty.Value(1);
  EXPECT_EQ(panel->eraBonusText->text(), Bonus("Stone", 1));
  stage().EraState->CurrentEraProperty.Value(3);
  // The number stands between colour tags, so the search includes the closing bracket before it
  // and the opening one after it.
  EXPECT_NE(panel->eraBonusText->text().find(">x2<"), std::string::npos);
}

TEST_F(HUDFarmInfoComponentTest, TheLevelFollowsTheRecordAndTheLevelAnimation) {
  farm().LevelProperty.Value(4);
  Make();
  EXPECT_EQ(panel->levelText->text(), "4");
  farm().LevelProperty.Value(5);
  EXPECT_EQ(panel->levelText->text(), "5");
  // The record stays at 5, so only the animation event can put the number back.
  panel->levelText->text("x");
  panel->farmLvAnimEvent->OnAnimationEvent();
  EXPECT_EQ(panel->levelText->text(), "5");
}

TEST_F(HUDFarmInfoComponentTest, HideDropsTheBindingAndClosesTheFarmsUpgradePopup) {
  // The village supplies a stage for the farm object. The popup is handed to the farm through
  // upPopup, which is where Hide has to find it.
  Village();
  auto& farmObject = *engine::GameObject::Create("Farm", &village->curInGameStage->transform());
  village->curInGameStage->barracksFarm = &farmObject.AddComponent<InGameBarracksFarm>();
  ui().OpenUI<PopupFarmUpgrade>();
  PopupFarmUpgrade* popup = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (popup = ui().GetUI<PopupFarmUpgrade>()) != nullptr; }, 1));
  // The opening gets time to run its course, so that the closing is tested on a popup that stands
  // open.
  h.StepSeconds(1);
  village->curInGameStage->barracksFarm->upPopup = popup;

  Make();
  panel->Hide();
  EXPECT_TRUE(h.StepUntil([&] { return !popup->gameObject().activeSelf(); }, 3));
  // Both the amount and the boost would rewrite this text if their handlers were still bound.
  panel->amountText->text("x");
  farm().FarmEachMoney.Value(BigInteger(5));
  boost().IsFarmBoost.Value(true);
  EXPECT_EQ(panel->amountText->text(), "x");
  // Paired again: bound once more.
  panel->Init();
  farm().FarmEachMoney.Value(BigInteger(6));
  EXPECT_EQ(panel->amountText->text(), "6");
}

TEST_F(HUDFarmInfoComponentTest, HidingWithoutAVillageOnlyDropsTheBinding) {
  // There is no stage and no farm to ask for a popup here, and Hide has to get by without logging
  // an error.
  Make();
  panel->Hide();
  EXPECT_EQ(Errors(), 0);
}

// ---- the booster button

TEST_F(HUDFarmInfoComponentTest, TheBoosterButtonWaitsForTheFirstTutorial) {
  Make();
  EXPECT_FALSE(ButtonShown());
  // The panel is released and bound again after the tutorial is cleared, so that Init decides anew
  // whether the button shows.
  panel->Hide();
  ClearTutorial("1");
  panel->Init();
  EXPECT_TRUE(ButtonShown());
  panel->SetBoosterActive(false);
  EXPECT_FALSE(ButtonShown());
}

TEST_F(HUDFarmInfoComponentTest, AnAdsFreePlayerSeesTheAdsFreeLookWhateverTheBoost) {
  ClearTutorial("1");
  root->ShopSystem().IsAdsFree.Value(true);
  Make();
  EXPECT_TRUE(AdsFreeLook());
  EXPECT_FALSE(DotShown());
  EXPECT_FALSE(BarShown());
  // Switching on would bring the bar and switching off the red dot, so both edges are run to see
  // that the ads-free look withstands them.
  boost().IsFarmBoost.Value(true);
  boost().IsFarmBoost.Value(false);
  EXPECT_TRUE(AdsFreeLook());
  EXPECT_FALSE(DotShown());
  EXPECT_FALSE(BarShown());
}

TEST_F(HUDFarmInfoComponentTest, BecomingAdsFreeWhileBoundTakesTheAdsFreeLook) {
  ClearTutorial("1");
  Make();
  EXPECT_FALSE(AdsFreeLook());
  EXPECT_TRUE(DotShown());
  // No new Init follows: the bound panel has to react to the purchase itself, and later boosts
  // must respect it.
  root->ShopSystem().IsAdsFree.Value(true);
  EXPECT_TRUE(AdsFreeLook());
  EXPECT_FALSE(DotShown());
  boost().IsFarmBoost.Value(true);
  EXPECT_FALSE(BarShown());
  EXPECT_FALSE(DotShown());
}

TEST_F(HUDFarmInfoComponentTest, ARunningBoostShowsTheSecondsLeftWithinTheLongestBoost) {
  ClearTutorial("1");
  Make();
  EXPECT_FLOAT_EQ(button().progress->maxValue(), 600);
  EXPECT_FALSE(BarShown());
  EXPECT_TRUE(DotShown());
  // The time is set before the boost starts, so the bar has its value as soon as it appears.
  boost().RemainFarmBoostTime.Value(300);
  boost().IsFarmBoost.Value(true);
  EXPECT_TRUE(BarShown());
  EXPECT_FALSE(DotShown());
  EXPECT_TRUE(button().isBoostOn);
  EXPECT_FLOAT_EQ(button().progress->value(), 300);
  boost().RemainFarmBoostTime.Value(299);
  EXPECT_FLOAT_EQ(button().progress->value(), 299);
  // A time beyond the longest boost is held at the bar's maximum, so 5000 shows as 600.
  boost().RemainFarmBoostTime.Value(5000);
  EXPECT_FLOAT_EQ(button().progress->value(), 600);

  boost().IsFarmBoost.Value(false);
  EXPECT_FALSE(BarShown());
  EXPECT_TRUE(DotShown());
  // A value of its own marks the bar. If the feed were still bound, the 0 written next would
  // replace the 10.
  button().progress->value(10);
  boost().RemainFarmBoostTime.Value(0);
  EXPECT_FLOAT_EQ(button().progress->value(), 10) << "the seconds feed ends with the boost";
}

TEST_F(HUDFarmInfoComponentTest, ABoostRunningAtBindingTimeFeedsTheBarAtOnce) {
  ClearTutorial("1");
  boost().RemainFarmBoostTime.Value(120);
  boost().IsFarmBoost.Value(true);
  // No change follows the binding before the first checks, so the bar must take its 120 seconds
  // from the state Init finds. The 119 then shows that the feed is connected too.
  Make();
  EXPECT_TRUE(BarShown());
  EXPECT_FLOAT_EQ(button().progress->value(), 120);
  boost().RemainFarmBoostTime.Value(119);
  EXPECT_FLOAT_EQ(button().progress->value(), 119);
}

TEST_F(HUDFarmInfoComponentTest, TheRedDotWaitsForARunningTutorialToEnd) {
  ClearTutorial("1");
  Make();
  ASSERT_TRUE(DotShown());
  // The flag is set before the property in both directions, because the handler asks IsActive
  // while the property is being written.
  tutorial->running = true;
  tutorial->IsActiveTutoProperty.Value(true);
  EXPECT_FALSE(DotShown());
  // The end of a boost normally brings the dot back, so this pair of writes tries to raise it in
  // the middle of the tutorial.
  boost().IsFarmBoost.Value(true);
  boost().IsFarmBoost.Value(false);
  EXPECT_FALSE(DotShown()) << "a boost ending during the tutorial keeps the dot away";
  tutorial->running = false;
  tutorial->IsActiveTutoProperty.Value(false);
  EXPECT_TRUE(DotShown());
}

TEST_F(HUDFarmInfoComponentTest, TheBoosterButtonOpensTheFarmBooster) {
  ClearTutorial("1");
  Make();
  button().btn->onClick.Invoke();
  EXPECT_TRUE(h.StepUntil(
      [&] {
        auto* popup = ui().GetUI<PopupFarmBooster>();
        return popup && popup->gameObject().activeSelf();
      },
      1));
}

}  // namespace
}  // namespace screenstest
