/*
 * Steps simulated time around a hired farmer and checks its round trip: the wait at home, the walk
 * out, the work, the walk back with gold and the pay-out. OneFarmer gives a test a farmer that has
 * already started, and PayOuts steps on while noting when the money changes, so a trip's length is
 * read from the gap between two pay-outs. Other tests force states or replace the model to check
 * treasure work, facing, era changes and the swing's sound.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/player/EraData.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/system/Quaternion.h"
#include "engine/time/Time.h"
#include "screens/HUDBottom.h"
#include "screens/PageFarm.h"
#include "tests/village/FarmFixture.h"
#include "village/Farmer.h"

namespace {

using State = InGameFarmer::State;

class FarmerTest : public FarmFixture {
 protected:
  // One hired farmer on the loaded farm, through its first start.
  InGameFarmer& OneFarmer() {
    Hire(1);
    InGameBarracksFarm& f = LoadFarm();
    SettleFarmers(f);
    // ASSERT_EQ needs a function returning void, so a wrong count is recorded here without ending
    // the test.
    EXPECT_EQ(f.farmerList.size(), 1u);
    return *f.farmerList.front();
  }
  // The unscaled times of the next `n` pay-outs (gold arriving).
  std::vector<double> PayOuts(int n, double maxSeconds = 120) {
    std::vector<double> at;
    // Any change of the money counts as a pay-out, whatever its source. The times are unscaled so
    // that a trip can be measured in a paused game too.
    auto sub = mode().Money().Changes().Subscribe(
        [&at](const engine::BigInteger&) { at.push_back(engine::Time::unscaledTime()); });
    // On a timeout the list comes back shorter than n, so callers check its size before indexing.
    h.StepUntil([&] { return static_cast<int>(at.size()) >= n; }, maxSeconds);
    // The callback writes to the local list, so the subscription has to end before the function
    // returns.
    sub.Dispose();
    return at;
  }
  float Yaw(const InGameFarmer& farmer) { return farmer.transform().localEulerAngles().y; }
};

// Each speed setting on a village of its own: plain, booster, ads-free, a paused game, and a booster
// value of 0 or below from the remote configuration, which is no booster rather than 1 / 0.
class FarmerTripTest : public FarmerTest, public ::testing::WithParamInterface<int> {};

TEST_P(FarmerTripTest, OneTripForEachSpeedSetting) {
  struct Case {
    int speedValue;
    bool booster, adsFree;
    float timeScale;
    double trip;
  };
  static const Case cases[] = {
      {200, false, false, 1, 25}, {200, true, false, 1, 12.5}, {200, false, true, 1, 12.5},
      {200, false, false, 0, 25}, {0, true, false, 1, 25},     {-50, false, true, 1, 25},
  };
  const Case& c = cases[GetParam()];
  // The settings are in place before the farmer is made. For example, 200 * 0.01 = 2 makes the
  // factor 1 / 2, and the plain trip of 25 s becomes 12.5 s.
  tuning()["speed_booster_increment_value"] = c.speedValue;
  boost().IsFarmBoost.Value(c.booster);
  shop().IsAdsFree.Value(c.adsFree);
  h.SetFixedDelta(0.05);
  OneFarmer();
  // The pause comes only after the farmer has started, because the start wait is scaled and would
  // never end at a time scale of 0.
  h.SetTimeScale(c.timeScale);
  const std::vector<double> at = PayOuts(3);
  ASSERT_EQ(at.size(), 3u);
  // The gap between the second and third pay-outs is one whole trip, free of the start. The
  // tolerance allows about two steps of 0.05 s.
  EXPECT_NEAR(at[2] - at[1], c.trip, 0.11);
}

// Range leaves out its end, so the indices are 0 to 5, one for each row of cases; a new row needs
// a higher end.
INSTANTIATE_TEST_SUITE_P(Speeds, FarmerTripTest, ::testing::Range(0, 6));

TEST_F(FarmerTest, ANewFarmerStandsUntilItsModelAndAScaledWaitThenCyclesItsStates) {
  h.SetFixedDelta(0.05);
  // OneFarmer is not used here, since it would already carry the farmer past the wait under test.
  Hire(1);
  InGameBarracksFarm& f = LoadFarm();
  h.StepUntil([&] { return !f.farmerList.empty(); });
  ASSERT_EQ(f.farmerList.size(), 1u);
  InGameFarmer& farmer = *f.farmerList.front();
  // The start wait is scaled: a paused game holds the farmer at home.
  h.SetTimeScale(0);
  h.StepSeconds(5);
  EXPECT_EQ(farmer.curState, State::none);
  EXPECT_TRUE(farmer.charInst);
  h.SetTimeScale(1);
  std::vector<State> seen{farmer.curState};
  h.StepUntil(
      [&] {
        // A state is noted only when it differs from the last one, so seven entries are the
        // starting state and six changes.
        if (farmer.curState != seen.back()) seen.push_back(farmer.curState);
        return seen.size() >= 7;
      },
      40);
  const std::vector<State> cycle{State::none,     State::goFarm, State::delay, State::farming,
                                 State::backBase, State::delay,  State::goFarm};
  EXPECT_EQ(seen, cycle);
}

TEST_F(FarmerTest, ThePayOutComesAtHomeAtTheMoneyAnchorWithTheGoldHidden) {
  h.SetFixedDelta(0.05);
  InGameFarmer& farmer = OneFarmer();
  bool goldCarried = false;
  h.StepUntil(
      [&] {
        if (farmer.goldObject && farmer.goldObject->activeSelf()) goldCarried = true;
        return farmer.curState == State::backBase;
      },
      40);
  EXPECT_TRUE(farmer.goldObject && farmer.goldObject->activeSelf());
  // Stepping stops as soon as the money changes, so the checks below see the farmer as it is at
  // the pay-out.
  const std::vector<double> at = PayOuts(1);
  ASSERT_EQ(at.size(), 1u);
  EXPECT_EQ(farmer.curState, State::delay);
  EXPECT_FALSE(farmer.goldObject->activeSelf());
  EXPECT_NEAR(farmer.transform().position().x, farmer.basePos.x, 0.2f);
  EXPECT_EQ(mode().Money().Value(), engine::BigInteger(10));
}

TEST_F(FarmerTest, AnEraChangeOnTheWayHomeLoadsTheNewModelWithoutGoldAndStillPays) {
  h.SetFixedDelta(0.05);
  InGameFarmer& farmer = OneFarmer();
  h.StepUntil([&] { return farmer.curState == State::backBase; }, 40);
  // Kept only to compare addresses; the model it points to may be gone after the era change.
  Farmer* old = farmer.charInst.get();
  SetEra(2, 0);
  h.Step(3);
  ASSERT_TRUE(farmer.charInst);
  EXPECT_NE(farmer.charInst.get(), old);
  EXPECT_EQ(farmer.charInst->gameObject().name(), "Farmer");
  EXPECT_FALSE(farmer.goldObject->activeSelf());
  EXPECT_EQ(farmer.curState, State::backBase);
  EXPECT_EQ(PayOuts(1).size(), 1u);
}

TEST_F(FarmerTest, AWalkFacesAwayWhenTheDestinationLiesToTheLeftElseTurnsRound) {
  InGameFarmer& farmer = OneFarmer();
  struct Case {
    float fromX, toX;
    // Equal x values give 180, so only a destination strictly to the left gives 0.
    float yaw;
  } cases[] = {{5, 1, 0}, {1, 5, 180}, {3, 3, 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fromX * 10 + c.toX);
    // The state matters to Move: on goFarm the destination decides the facing, on goTreasure the
    // treasure does.
    farmer.curState = State::goFarm;
    farmer.Move({c.fromX, 0, 0}, {c.toX, 2, 0}, 0.5f);
    EXPECT_NEAR(Yaw(farmer), c.yaw, 0.01f);
  }
  // On the way to a treasure it faces the treasure.
  farmer.curState = State::goTreasure;
  // The destination at x = 4 lies to the right and would give 180, so a yaw of 0 can only come
  // from the treasure at x = -10.
  farmer.treasurePos = {-10, 0, 0};
  farmer.Move({0, 0, 0}, {4, 0, 0}, 0.5f);
  EXPECT_NEAR(Yaw(farmer), 0, 0.01f);
}

TEST_F(FarmerTest, TheWalkToATreasureTakesOneSecondWhateverTheFactor) {
  boost().IsFarmBoost.Value(true);
  h.SetFixedDelta(0.05);
  InGameFarmer& farmer = OneFarmer();
  // The tutorial factor of 0.2 would cut a one-second walk to 0.2 s, so still walking after 0.9 s
  // shows that it is not applied.
  farmer.SetTutorialSpeed(true);
  farmer.transform().position({1, 2, 0});
  farmer.WorkTreasure({2, 2, 0}, {3, 2, 0});
  h.StepSeconds(0.9);
  EXPECT_EQ(farmer.curState, State::goTreasure);
  h.StepSeconds(0.2);
  EXPECT_EQ(farmer.curState, State::farmingTreasure);
  EXPECT_NEAR(farmer.transform().position().x, 2, 0.1f);
  // It stays at the treasure until the farm sends it home.
  h.StepSeconds(30);
  EXPECT_EQ(farmer.curState, State::farmingTreasure);
  farmer.EndTreasure();
  EXPECT_EQ(farmer.curState, State::backBaseTreasure);
  h.StepUntil([&] { return farmer.curState == State::goFarm; }, 20);
  EXPECT_EQ(farmer.curState, State::goFarm);
}

TEST_F(FarmerTest, AFarmerSentToATreasureBeforeItsStartDoesNotSetOutForTheFarm) {
  h.SetFixedDelta(0.05);
  Hire(1);
  InGameBarracksFarm& f = LoadFarm();
  h.StepUntil([&] { return !f.farmerList.empty(); });
  InGameFarmer& farmer = *f.farmerList.front();
  ASSERT_EQ(farmer.curState, State::none);
  // The start is still pending here; when its wait runs out, it must not replace the treasure
  // state with goFarm.
  farmer.SetTreasureDone({1, 1, 0}, {0, 1, 0});
  h.StepSeconds(4);
  EXPECT_EQ(farmer.curState, State::farmingTreasure);
}

TEST_F(FarmerTest, TheTutorialSpeedIsFiveTimesAndItsEndRestoresTheBoosterFactor) {
  struct Case {
    int speedValue;
    bool booster, adsFree;
    float factor;
  } cases[] = {
      {200, true, false, 0.5f}, {400, false, true, 0.25f}, {200, false, false, 1}, {0, true, false, 1}};
  InGameFarmer& farmer = OneFarmer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speedValue);
    // The farmer exists already, so its own field is written instead of the configuration. 400 *
    // 0.01 = 4 gives the factor 0.25, while 0 leaves it at 1.
    farmer.speed_booster_increment_value = static_cast<float>(c.speedValue) * 0.01f;
    boost().IsFarmBoost.Value(c.booster);
    shop().IsAdsFree.Value(c.adsFree);
    farmer.SetTutorialSpeed(true);
    EXPECT_FLOAT_EQ(farmer.boostSpeed, 0.2f);
    farmer.SetTutorialSpeed(false);
    EXPECT_FLOAT_EQ(farmer.boostSpeed, c.factor);
  }
}

TEST_F(FarmerTest, AModelWithoutItsFarmerLeavesTheFarmerWorkingUnseen) {
  // Replaces the model with an empty object before the farm loads it, so there is no Farmer
  // component to find and charInst stays null.
  h.catalog().RegisterTemplate("Unit_W_Miner_01", "Bare", [](engine::GameObject&) {});
  h.SetFixedDelta(0.05);
  InGameFarmer& farmer = OneFarmer();
  EXPECT_FALSE(farmer.charInst);
  EXPECT_FALSE(farmer.anim);
  EXPECT_NE(farmer.curState, State::none);
  EXPECT_FALSE(PayOuts(1).empty());
}

TEST_F(FarmerTest, TheSwingMinesAloudOnlyWhileTheFarmPageShows) {
  Tuned();
  auto bottomObject = h.catalog().BuildNow("UI/Page/HUDBottom", nullptr);
  HUDBottom* bottom = bottomObject->GetComponent<HUDBottom>();
  ASSERT_TRUE(bottom && bottom->FarmUI());
  // The pager as it stands open over the village.
  bottomObject->SetActive(true);
  auto model = h.catalog().BuildNow("Unit_W_Miner_03", nullptr);
  Farmer* look = model->GetComponent<Farmer>();
  ASSERT_TRUE(look && look->Anim);
  h.Step(2);
  look->bottom = bottom;
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    bottom->FarmUI()->gameObject().SetActive(shown);
    sound->played.clear();
    // Starts the swing from its beginning in both passes; with the sound list cleared just before,
    // the count covers this swing alone.
    look->Anim->Play("Attack", 0, 0);
    h.StepSeconds(0.5);
    EXPECT_EQ(std::count(sound->played.begin(), sound->played.end(), "effect_vorel_mining"), shown ? 1 : 0);
  }
}

}  // namespace
