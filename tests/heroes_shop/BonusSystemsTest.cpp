/*
 * Exercises two timed bonuses straight on their systems, with no screen built. The booster cases
 * write the end time or move the clock, then call AddEndTime or UpdateOneSeconds and read the two
 * observable properties those calls refresh. The flying-offer cases set up farm, content, tutorial
 * and army state, then ask for the offer and read whether it came on. Both fixtures define their
 * tuning values before Init runs, because Init is where the flying system reads them.
 */
#include <gtest/gtest.h>

#include "data/player/BoostData.h"
#include "data/player/EraData.h"
#include "data/player/FarmData.h"
#include "data/player/FlyAdsData.h"
#include "data/player/UnitData.h"
#include "data/tables/Era.h"
#include "tests/heroes_shop/ShopFixture.h"

// The farm booster's count and activation, and the flying bonus's gates and army rule.

namespace {

class BoostSystemTest : public ShopFixture {
 protected:
  BoostSystemTest() {
    if (!mode().BoostData()) mode().BoostData(std::make_shared<BoostData>());
    Define("booster_max_limit_time", 3600);
    Define("booster_increment_time", 1800);
  }
  BoostSystem& boost() { return root.BoostSystem(); }
  // Returns a reference into the player's data, so a case can place the end time directly instead
  // of going through an activation.
  engine::DateTime& end() { return mode().BoostData()->moneyBoostEndTime; }
  void Advance(double seconds) { TimeSystem::standardTime = TimeSystem::standardTime.AddSeconds(seconds); }
};

TEST_F(BoostSystemTest, ANewPlayersBoosterIsOffAndAnActivationRunsTheWholeIncrement) {
  boost().Init();
  EXPECT_LT(end(), TimeSystem::GetCurTime());
  EXPECT_FALSE(boost().IsFarmBoost.Value());
  EXPECT_EQ(boost().RemainFarmBoostTime.Value(), 0);
  // Cleared first, so that a true value afterwards can come only from the activation.
  user().saving = false;
  boost().AddEndTime();
  EXPECT_EQ(boost().RemainFarmBoostTime.Value(), 1800);
  EXPECT_TRUE(boost().IsFarmBoost.Value());
  EXPECT_TRUE(user().saving);  // a deferred save, not the file at once
}

TEST_F(BoostSystemTest, AnActivationAddsTheIncrementUpToTheCap) {
  boost().Init();
  struct Case {
    int left, after;
  } cases[] = {{100, 1900}, {3000, 3600}, {1800, 3600}};
  for (const Case& c : cases) {
    end() = TimeSystem::GetCurTime().AddSeconds(c.left);
    boost().AddEndTime();
    EXPECT_EQ(boost().RemainFarmBoostTime.Value(), c.after) << c.left;
  }
}

TEST_F(BoostSystemTest, UnderASecondLeftReadsZeroWhileTheBoosterStillRuns) {
  boost().Init();
  end() = TimeSystem::GetCurTime().AddSeconds(5);
  boost().UpdateOneSeconds();
  ASSERT_TRUE(boost().IsFarmBoost.Value());
  // Half a second of the five is left, which reads as 0 whole seconds. The on flag must therefore
  // follow the end time and not the rounded count, or the booster would stop early.
  Advance(4.5);
  boost().UpdateOneSeconds();
  EXPECT_EQ(boost().RemainFarmBoostTime.Value(), 0);
  EXPECT_TRUE(boost().IsFarmBoost.Value());
  Advance(1);
  boost().UpdateOneSeconds();
  EXPECT_FALSE(boost().IsFarmBoost.Value());
  // Addresses are compared, because a listener on a copy would miss later changes.
  EXPECT_EQ(&boost().GetBoostProp(), &boost().IsFarmBoost);
  EXPECT_EQ(&boost().GetTimeProp(), &boost().RemainFarmBoostTime);
}

TEST_F(BoostSystemTest, AnAdsFreePlayerCountsAsBoosted) {
  boost().Init();
  shopSystem().SetADFree(true);
  // Being ads-free leaves the timed flag alone; IsFarmBoostOn is the query that takes both into
  // account.
  EXPECT_FALSE(boost().IsFarmBoost.Value());
  EXPECT_TRUE(boost().IsFarmBoostOn());
  shopSystem().SetADFree(false);
  EXPECT_FALSE(boost().IsFarmBoostOn());
}

class FlyADSystemTest : public ShopFixture {
 protected:
  // Init comes last since it reads the definitions and starts following the era, so the rows, the
  // player data and the open content must already exist.
  FlyADSystemTest() {
    Define("showup_time", 120);
    Define("flying_time", 30);
    Define("reward_gold_value", 300);
    Define("adfly_apear_condition", 25);
    for (int era = 1; era <= 2; ++era) {
      auto row = std::make_shared<Kestovar::EraData>();
      row->idx(era);
      row->unit_max(era * 60);
      AddRow<Kestovar::Era>(row, std::to_string(era));
    }
    stage().FarmState = std::make_shared<FarmData>(1, 1, -1, 0, false, false, false, 0, 0);
    stage().FarmState->Create();
    if (!mode().FlyAdsData()) mode().FlyAdsData(std::make_shared<FlyAdsData>());
    // The global qualifier picks the player's era state; Kestovar::EraData above is the table row
    // with the same name.
    if (!stage().EraState) stage().EraState = std::make_shared<::EraData>();
    stage().EraState->CurrentEraProperty.Value(1);
    OpenContent(1005);
    fly().Init();
  }
  FlyADSystem& fly() { return root.FlyADSystem(); }
  void Farmer() { stage().FarmState->NextOrder = 2; }
  void ArmyOf(int n) {
    stage().UnitList.Clear();
    for (int i = 0; i < n; ++i) stage().UnitList.Add(std::make_shared<UnitData>(1101, 1, i));
  }
};

TEST_F(FlyADSystemTest, InitReadsTheTuningAndFollowsTheEra) {
  EXPECT_TRUE(fly().isEnable);
  EXPECT_EQ(fly().adfly_showup_time, 120);
  EXPECT_EQ(fly().flying_time, 30);
  EXPECT_EQ(fly().reward_gold_value, 300);
  EXPECT_FLOAT_EQ(fly().adfly_apear_condition, 0.25f);
  EXPECT_EQ(stage().MAX_UNIT, 60);
  // Init is not called again here, so the unit limit has to follow the era property by itself: era
  // 2 has 2 * 60 = 120.
  stage().EraState->CurrentEraProperty.Value(2);
  EXPECT_EQ(stage().MAX_UNIT, 120);
}

TEST_F(FlyADSystemTest, TheOfferShowsNowOnlyWithAFarmerTheContentAndNoTutorial) {
  struct Case {
    const char* name;
    bool farmer, content, tutorialOn, shows;
  } cases[] = {{"all", true, true, false, true},
               {"no farmer", false, true, false, false},
               {"closed", true, false, false, false},
               {"tutorial", true, true, true, false}};
  for (const Case& c : cases) {
    fly().IsFlyAdsOn.Value(false);
    // 7 is a marker: showing the offer restarts the phase at 0, while a refused call must leave
    // the elapsed time as it was.
    fly().deltaTime = 7;
    stage().FarmState->NextOrder = c.farmer ? 2 : 1;
    // Drops the content opened by the constructor or by an earlier case, so that the "closed" case
    // really has it closed.
    stage().stageState.Clear();
    if (c.content) OpenContent(1005);
    tutorial->active = c.tutorialOn ? "5" : "";
    fly().CreateFlyAds();
    EXPECT_EQ(fly().IsFlyAdsOn.Value(), c.shows) << c.name;
    EXPECT_EQ(fly().deltaTime, c.shows ? 0 : 7) << c.name;
    if (c.shows) {
      EXPECT_EQ(fly().RemainTime, 30);
    }
  }
}

TEST_F(FlyADSystemTest, BackFromABattleWithASmallArmyTheOfferShowsAtOnce) {
  Farmer();
  struct Case {
    int units;
    bool shows;
  } cases[] = {{14, true}, {15, false}};
  for (const Case& c : cases) {
    fly().IsFlyAdsOn.Value(false);
    ArmyOf(c.units);
    fly().CreateStageFlyAds();
    EXPECT_EQ(fly().IsFlyAdsOn.Value(), c.shows) << c.units;
  }
}

TEST_F(FlyADSystemTest, ATutorialStartClosesTheOfferAndRestartsThePhase) {
  Farmer();
  fly().CreateFlyAds();
  fly().deltaTime = 12;
  fly().CloseFlyAds();
  fly().ResetCoolTime();
  EXPECT_FALSE(fly().IsFlyAdsOn.Value());
  EXPECT_EQ(fly().deltaTime, 0);
}

}  // namespace
