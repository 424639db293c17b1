/*
 * Drives two farm features, the gem bubbles over farmers and the treasure hunt, from player data
 * to widgets and back. A test puts the farm's saved state in place, loads the stage through
 * FarmFixture, steps the test clock and reads widgets, farmer states and player data. Treasure
 * tests write their flags before the load, because a hunt is taken up there. Bubble tests load
 * first, then ask for a bubble with SetFarmingGem: true for the free kind, false for the
 * advertisement kind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/Config.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/system/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/KvMaxProp.h"
#include "platform/PluginSystem.h"
#include "progression/GameNotificationSystem.h"
#include "tests/village/FarmFixture.h"
#include "ui/popups/PopupItemContentReward.h"
#include "village/InGameGemFarmingUI.h"
#include "village/InGameTreasureUI.h"
#include "village/PopupTreasureHunt.h"

namespace {

using State = InGameFarmer::State;
using Keys = Kestovar::Config::RecordCountKeys;

class FarmBubbleTest : public FarmFixture {
 protected:
  // A bubble needs a farmer to stand over, so the farmers must have arrived before a test asks for
  // one; SettleFarmers waits for that.
  InGameBarracksFarm& FarmWith(int farmers) {
    Hire(farmers);
    InGameBarracksFarm& f = LoadFarm();
    SettleFarmers(f);
    root.GameNotification().Create();
    return f;
  }
  // Takes the first active bubble in list order. With both kinds up it may be either, so a test
  // that needs one kind checks isFree.
  InGameGemFarmingUI* ShownBubble(const InGameBarracksFarm& f) {
    for (const auto& ref : f.gemFarmingUIList)
      if (ref && ref->gameObject().activeSelf()) return ref.get();
    return nullptr;
  }
  bool GemFarmingOn() {
    auto* entry = root.GameNotification().GetData(NotificationCategory::GemFarmingOn, -1, -1);
    return entry && entry->on.Value();
  }
  double SecondsFromNow(const engine::DateTime& t) {
    return engine::TimeSpan(t.Ticks() - TimeSystem::GetCurTime().Ticks()).TotalSeconds();
  }
  KvMaxProp& ads() { return root.PluginSystem().ADProp(); }
};

TEST_F(FarmBubbleTest, WithOneFarmerASecondBubbleNeverStandsOverIt) {
  InGameBarracksFarm& f = FarmWith(1);
  // Two widgets are on hand, so the single bubble counted later is due to the lone farmer and not
  // to a shortage of widgets.
  ASSERT_EQ(f.gemFarmingUIList.size(), 2u);
  f.SetFarmingGem(true);
  InGameGemFarmingUI* bubble = ShownBubble(f);
  ASSERT_TRUE(bubble);
  EXPECT_TRUE(bubble->isFree);
  EXPECT_TRUE(f.farmerList[0]->HaveFarmingUI);
  EXPECT_TRUE(GemFarmingOn());
  f.SetFarmingGem(false);
  EXPECT_FALSE(f.runAdsFarming);
  int shown = 0;
  for (auto& ref : f.gemFarmingUIList) shown += ref->gameObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  // No farmer at all: no bubble and no flag.
  InGameBarracksFarm& empty = f;
  empty.farmerList.clear();
  // Reset by hand, so that the false checked below shows that the call itself did not set the
  // flag.
  empty.runNormalFarming = false;
  empty.SetFarmingGem(true);
  EXPECT_FALSE(empty.runNormalFarming);
}

TEST_F(FarmBubbleTest, ATakenFreeBubbleGrantsItsGemsCountsItAndSetsTheNextFreeTime) {
  InGameBarracksFarm& f = FarmWith(2);
  f.SetFarmingGem(true);
  f.SetFarmingGem(false);
  InGameGemFarmingUI* bubble = nullptr;
  for (auto& ref : f.gemFarmingUIList)
    if (ref->gameObject().activeSelf() && ref->isFree) bubble = ref.get();
  ASSERT_TRUE(bubble);
  const int gems = user().Cash.Value();
  const int count = user().GetRecordCount(static_cast<int>(Keys::NormalGemFarmingCnt));
  user().saving = false;
  bubble->normalBtn->onClick.Invoke();
  EXPECT_EQ(user().Cash.Value(), gems + 5);
  EXPECT_EQ(user().GetRecordCount(static_cast<int>(Keys::NormalGemFarmingCnt)), count + 1);
  EXPECT_NEAR(SecondsFromNow(farm().nextNormalGemTime), 600, 1);
  EXPECT_TRUE(user().saving);
  EXPECT_FALSE(f.runNormalFarming);
  EXPECT_FALSE(bubble->gameObject().activeSelf());
  // The ad bubble still stands: the entry stays on.
  EXPECT_TRUE(f.runAdsFarming);
  EXPECT_TRUE(GemFarmingOn());
  int carrying = 0;
  for (auto& farmer : f.farmerList) carrying += farmer->HaveFarmingUI ? 1 : 0;
  EXPECT_EQ(carrying, 1);
}

TEST_F(FarmBubbleTest, AnAdBubbleCountsDownFromItsHoldTimeAndItsExpiryStartsTheCoolDown) {
  InGameBarracksFarm& f = FarmWith(1);
  h.SetFixedDelta(0.05);
  f.SetFarmingGem(false);
  InGameGemFarmingUI* bubble = ShownBubble(f);
  ASSERT_TRUE(bubble);
  EXPECT_FALSE(bubble->isFree);
  EXPECT_EQ(bubble->adsTimeText->text(), "5s");
  // The hold time is 5 s. Just past it the label reads 0s while the bubble still stands; it goes
  // within the following second, so zero is shown before the bubble disappears.
  h.StepSeconds(5.02);
  EXPECT_EQ(bubble->adsTimeText->text(), "0s");
  EXPECT_TRUE(bubble->gameObject().activeSelf());
  user().saving = false;
  h.StepSeconds(1.0);
  EXPECT_FALSE(bubble->gameObject().activeSelf());
  EXPECT_FALSE(f.runAdsFarming);
  EXPECT_FALSE(f.farmerList[0]->HaveFarmingUI);
  // No gems were taken, yet the next advertisement bubble is put off by
  // farm_finding_ad_delay_time, 900 s, and the change is saved.
  EXPECT_NEAR(SecondsFromNow(farm().nextAdsGemTime), 900, 1);
  EXPECT_TRUE(user().saving);
  EXPECT_FALSE(GemFarmingOn());
}

TEST_F(FarmBubbleTest, TheAdButtonWaitsForItsAdvertisementAndAFailureLeavesTheBubbleCounting) {
  InGameBarracksFarm& f = FarmWith(1);
  f.SetFarmingGem(false);
  InGameGemFarmingUI* bubble = ShownBubble(f);
  ASSERT_TRUE(bubble);
  const int gems = user().Cash.Value();
  bubble->adsBtn->onClick.Invoke();
  EXPECT_FALSE(bubble->adsBtn->interactable());
  // A second tap while the advertisement runs asks for nothing more.
  bubble->OnClickAdsBtn();
  ads().onRewardResult(false);
  EXPECT_TRUE(bubble->adsBtn->interactable());
  EXPECT_TRUE(bubble->gameObject().activeSelf());
  EXPECT_EQ(user().Cash.Value(), gems);
  // 5 s less 1.1 s leaves 3.9 s, shown as 4s, so the count goes on after the failure.
  h.StepSeconds(1.1);
  EXPECT_EQ(bubble->adsTimeText->text(), "4s");
  bubble->adsBtn->onClick.Invoke();
  ads().onRewardResult(true);
  EXPECT_EQ(user().Cash.Value(), gems + 20);
  EXPECT_FALSE(bubble->gameObject().activeSelf());
  EXPECT_FALSE(f.runAdsFarming);
}

TEST_F(FarmBubbleTest, ABubbleTellsItsKindByItsReward) {
  InGameBarracksFarm& f = FarmWith(1);
  InGameGemFarmingUI& bubble = *f.gemFarmingUIList[0];
  bubble.gameObject().SetActive(true);
  // Both rewards, the tuned free and advertisement gem values, pass through the same widget in
  // turn, so the second Init has to undo the button visibility left by the first.
  for (int reward : {5, 20}) {
    SCOPED_TRACE(reward);
    bubble.Init(&f.farmerList[0]->transform(), reward, {});
    EXPECT_EQ(bubble.isFree, reward == 5);
    EXPECT_EQ(bubble.normalBtn->gameObject().activeSelf(), reward == 5);
    EXPECT_EQ(bubble.adsBtn->gameObject().activeSelf(), reward != 5);
  }
}

class FarmTreasureTest : public FarmFixture {
 protected:
  // Stores the end as raw ticks. A negative argument gives an end already in the past. Call it
  // before LoadFarm, where a running hunt is taken up.
  void HuntEndsIn(double seconds) {
    farm().treasureEndTime = TimeSystem::GetCurTime().Add(engine::TimeSpan::FromSeconds(seconds)).Ticks();
  }
  int InState(const InGameBarracksFarm& f, State s) {
    int n = 0;
    for (const auto& ref : f.farmerList) n += ref && ref->curState == s ? 1 : 0;
    return n;
  }
};

TEST_F(FarmTreasureTest, AHuntRunningAtLoadSendsTheHuntsFarmersToTheTreasureAndShowsTheCountdown) {
  Hire(4);
  farm().treasureObjIdx = 2;
  farm().TreasureHuntProperty.Value(true);
  // A hunt lasts 600 s, so about 300 s left is half of it. The extra 0.9 s gives the load and its
  // steps room before the remaining time drops under five minutes.
  HuntEndsIn(300.9);
  InGameBarracksFarm& f = LoadFarm();
  h.Step(2);
  ASSERT_TRUE(f.treasureUI);
  EXPECT_TRUE(f.treasureUI->gameObject().activeSelf());
  EXPECT_EQ(f.treasureUI->sliderText->text(), "5m");
  // The bar fills with elapsed time: (600 - 300.9) / 600 is about 0.4985, inside the 0.01
  // tolerance.
  EXPECT_NEAR(f.treasureUI->slider->value(), 0.5f, 0.01f);
  EXPECT_TRUE(f.treasureObj->activeSelf());
  EXPECT_EQ(f.treasureObj->transform().position(), f.treasurePointList[2]->position());
  EXPECT_FALSE(f.treasureCollider->enabled());
  EXPECT_EQ(f.treasureFarmerList.size(), 3u);
  EXPECT_EQ(InState(f, State::goTreasure), 3);
  h.StepSeconds(1.1);
  EXPECT_EQ(InState(f, State::farmingTreasure), 3);
}

TEST_F(FarmTreasureTest, ATreasurePlaceFromTheSaveOutsideThePlacesTakesTheFirstAndSaysSo) {
  Hire(1);
  farm().treasureObjIdx = 7;
  farm().TreasureHuntProperty.Value(true);
  HuntEndsIn(300);
  const int warnings = h.CountLogs(engine::LogType::Warning);
  InGameBarracksFarm& f = LoadFarm();
  h.Step(2);
  EXPECT_TRUE(f.treasureObj->activeSelf());
  EXPECT_EQ(f.treasureObj->transform().position(), f.treasurePointList[0]->position());
  EXPECT_GT(h.CountLogs(engine::LogType::Warning), warnings);
}

TEST_F(FarmTreasureTest, AFoundTreasureIsTakenOnceWithItsRewardAndTheFlagsCleared) {
  Hire(2);
  farm().TreasureDoneProperty.Value(true);
  HuntEndsIn(-10);
  InGameBarracksFarm& f = LoadFarm();
  h.Step(2);
  EXPECT_EQ(InState(f, State::treasureDelay), 2);
  EXPECT_TRUE(f.treasureCollider->enabled());
  EXPECT_TRUE(f.treasureUI->doneObject->activeSelf());
  EXPECT_FALSE(f.treasureUI->slider->gameObject().activeSelf());
  const int gems = user().Cash.Value();
  f.OnClickTreasureObj();
  h.Step(3);
  EXPECT_FALSE(farm().TreasureDoneProperty.Value());
  EXPECT_FALSE(farm().TreasureHuntProperty.Value());
  EXPECT_FALSE(farm().TreasureOpenProperty.Value());
  auto* reward = root.UISystem().GetUI<Kestovar::PopupItemContentReward>();
  ASSERT_TRUE(reward);
  EXPECT_TRUE(reward->showTreasureMsg);
  // Any win from 20 to 50 passes: the tuned minimum is included, the tuned maximum of 51 is not.
  // The amount is kept to show that the second click adds nothing.
  const int won = user().Cash.Value() - gems;
  EXPECT_GE(won, 20);
  EXPECT_LT(won, 51);
  f.OnClickTreasureObj();
  h.Step(3);
  EXPECT_EQ(user().Cash.Value(), gems + won);
  // The treasure and its farmers stay until the next load.
  EXPECT_TRUE(f.treasureObj->activeSelf());
  EXPECT_EQ(InState(f, State::treasureDelay), 2);
}

TEST_F(FarmTreasureTest, AnOpenTreasureOffersTheHuntWhoseStartSetsTheEndAndTheFlags) {
  Hire(1);
  farm().TreasureOpenProperty.Value(true);
  InGameBarracksFarm& f = LoadFarm();
  f.OnChangeTreasureOpen(true);
  EXPECT_TRUE(f.treasureFocusObj->activeSelf());
  EXPECT_TRUE(f.treasureCollider->enabled());
  f.OnClickTreasureObj();
  h.Step(3);
  auto* popup = root.UISystem().GetUI<PopupTreasureHunt>();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->countText->text(), "x3");
  popup->startBtn->onClick.Invoke();
  EXPECT_FALSE(farm().TreasureOpenProperty.Value());
  EXPECT_TRUE(farm().TreasureHuntProperty.Value());
  // treasureEndTime holds ticks, not a DateTime, so SecondsFromNow does not fit and the difference
  // is built here.
  EXPECT_NEAR(engine::TimeSpan(farm().treasureEndTime - TimeSystem::GetCurTime().Ticks()).TotalSeconds(), 600,
              1);
  // The farm takes the hunt up at the next load only.
  EXPECT_TRUE(f.treasureFarmerList.empty());
}

TEST_F(FarmTreasureTest, AHuntWhoseEndHasPassedReadsNoTimeLeftAndAFullBar) {
  Hire(1);
  farm().TreasureHuntProperty.Value(true);
  // 100 s past the end would give -100 s left and a bar of 700 / 600; both have to be held at
  // their limits, 0s and 1.0.
  HuntEndsIn(-100);
  InGameBarracksFarm& f = LoadFarm();
  h.Step(2);
  ASSERT_TRUE(f.treasureUI);
  EXPECT_EQ(f.treasureUI->sliderText->text(), "0s");
  EXPECT_FLOAT_EQ(f.treasureUI->slider->value(), 1.0f);
}

TEST_F(FarmTreasureTest, ATreasureWithoutWorkSpotsSendsNoFarmerAndSaysSo) {
  Hire(2);
  farm().TreasureHuntProperty.Value(true);
  HuntEndsIn(300);
  // The work spots must be emptied between building the stage and Init, which LoadFarm leaves no
  // room for, so the steps are done by hand. In the comma expression Tuned runs first, putting the
  // tuning in the Define table before the stage is built.
  InGameStage& st = (Tuned(), BuildStage());
  st.BarracksFarm()->treasureFarmerPointList.clear();
  st.Init({});
  village->objectPool->Init("InGameBeggar", nullptr, InGameTycoon::kPoolSize, {});
  // Taken after Init, so the warning has to come during the four steps that follow.
  const int warnings = h.CountLogs(engine::LogType::Warning);
  h.Step(4);
  InGameBarracksFarm& f = *st.BarracksFarm();
  EXPECT_TRUE(f.treasureFarmerList.empty());
  EXPECT_GT(h.CountLogs(engine::LogType::Warning), warnings);
  EXPECT_EQ(InState(f, State::goTreasure), 0);
}

}  // namespace
