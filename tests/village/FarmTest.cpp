/*
 * Checks the farm outside its popup: the gold a trip brings, the list of farmers, the building's
 * look per era and the red dot. Tests change player data, such as the hired count, the era or the
 * booster, and the farm follows. Gold and the dot answer at once, while farmers arrive some steps
 * later, which is why SettleFarmers comes between hiring and checking the list. Whatever should
 * count at load has to be set before LoadFarm.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/effects/UnitDialogEffect.h"
#include "data/player/EraData.h"
#include "data/player/IUserDataMode.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "progression/GameNotificationSystem.h"
#include "screens/HUDBottom.h"
#include "screens/PageFarm.h"
#include "tests/village/FarmFixture.h"

namespace {

using State = InGameFarmer::State;

class FarmTest : public FarmFixture {
 protected:
  std::vector<InGameFarmer*> Shown(const InGameBarracksFarm& f) {
    std::vector<InGameFarmer*> shown;
    for (const auto& ref : f.farmerList)
      if (ref && ref->gameObject().activeSelf()) shown.push_back(ref.get());
    return shown;
  }
  // Demands that eraObject[idx] is active and that every other look is off; idx counts from 0, so
  // era 3 is 2.
  bool Looks(const InGameBarracksFarm& f, int idx) {
    for (int i = 0; i < static_cast<int>(f.eraObject.size()); ++i)
      if (f.eraObject[i]->activeSelf() != (i == idx)) return false;
    return true;
  }
};

// Gold per trip on a farm of its own: level, era, the booster's percent and whether it runs.
struct GoldCase {
  int level, era, profit;
  bool booster;
  int gold;
};
class FarmGoldTest : public FarmTest, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(FarmGoldTest, GoldPerTripIsTheLevelsGoldTimesTheErasBonusTimesTheMultiplier) {
  const GoldCase& c = GetParam();
  tuning()["profit_booster_increment_value"] = c.profit;
  boost().IsFarmBoost.Value(c.booster);
  farm().Level = c.level;
  farm().LevelProperty.Value(c.level);
  SetEra(c.era, 0);
  // No farmer: the gold is still worked out and published.
  InGameBarracksFarm& f = LoadFarm();
  EXPECT_TRUE(f.farmerList.empty());
  EXPECT_EQ(f.PendingFarmers(), 0);
  EXPECT_EQ(f.farmEachMoney, engine::BigInteger(c.gold));
  EXPECT_EQ(farm().FarmEachMoney.Value(), engine::BigInteger(c.gold));
}

// Worked through: level 2 in era 2 gives 20 * 150 / 100 = 30, with the booster off and so no
// multiplier. With 450 percent, 4.5 rounds to 4 and the level 1 gold of 10 becomes 40. Era 7 uses
// era 5's bonus, 400 percent, which also gives 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, FarmGoldTest,
    ::testing::Values(GoldCase{1, 1, 200, false, 10}, GoldCase{2, 2, 200, false, 30},
                      GoldCase{1, 1, 200, true, 20},
                      // The percent is rounded half to even: 150 gives 2, 250 gives 2, 450 gives 4.
                      GoldCase{1, 1, 150, true, 20}, GoldCase{1, 1, 250, true, 20},
                      GoldCase{1, 1, 450, true, 40}, GoldCase{1, 1, 100, true, 10},
                      // A level or an era without its row takes the table's last row.
                      GoldCase{9, 1, 200, false, 50}, GoldCase{1, 7, 200, false, 40},
                      GoldCase{1, 2, 200, false, 15}));

TEST_F(FarmTest, AnAdsFreePlayerKeepsTheMultiplierWhateverTheBoosterDoes) {
  shop().IsAdsFree.Value(true);
  InGameBarracksFarm& f = LoadFarm();
  EXPECT_EQ(f.farmEachMoney, engine::BigInteger(20));
  // 10 gold doubled is 20. Switching the booster off must neither take the ads-free multiplier
  // away, giving 10, nor leave a second one behind, giving 40.
  boost().IsFarmBoost.Value(true);
  boost().IsFarmBoost.Value(false);
  EXPECT_EQ(f.farmEachMoney, engine::BigInteger(20));
}

TEST_F(FarmTest, TheBoosterAndAdsFreeChangeTheGoldOfAPlayerWhoWasNotAdsFree) {
  InGameBarracksFarm& f = LoadFarm();
  EXPECT_EQ(f.farmEachMoney, engine::BigInteger(10));
  boost().IsFarmBoost.Value(true);
  EXPECT_EQ(farm().FarmEachMoney.Value(), engine::BigInteger(20));
  boost().IsFarmBoost.Value(false);
  EXPECT_EQ(farm().FarmEachMoney.Value(), engine::BigInteger(10));
  const int farmUpdates = notifications->Count(Category::Farm);
  shop().IsAdsFree.Value(true);
  EXPECT_EQ(farm().FarmEachMoney.Value(), engine::BigInteger(20));
  EXPECT_GT(notifications->Count(Category::Farm), farmUpdates);
}

TEST_F(FarmTest, APayOutGrantsTheGoldAndSoundsOnlyWhileTheFarmPageShows) {
  InGameBarracksFarm& f = LoadFarm();
  auto bottomObject = h.catalog().BuildNow("UI/Page/HUDBottom", nullptr);
  bottomObject->SetActive(true);
  HUDBottom* bottom = bottomObject->GetComponent<HUDBottom>();
  ASSERT_TRUE(bottom && bottom->FarmUI());
  // The farm learns through uiBottom whether its page shows, so the pager built here is handed
  // over. The gold is paid in both rounds; only the sound differs.
  f.uiBottom = bottom;
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    bottom->FarmUI()->gameObject().SetActive(shown);
    sound->played.clear();
    const engine::BigInteger before = mode().Money().Value();
    f.GetMoney({1, 2, 0});
    EXPECT_EQ(mode().Money().Value() - before, engine::BigInteger(10));
    EXPECT_EQ(std::count(sound->played.begin(), sound->played.end(), "effect_vorel_get_gold"), shown ? 1 : 0);
  }
}

TEST_F(FarmTest, BoughtFarmersArriveWithTheirBubbleAndTakeTheSpotsInTurnRoundTheSpotsThereAre) {
  InGameBarracksFarm& f = LoadFarm();
  // Two home and work spots for three farmers: the third takes the first again.
  f.baseTrans.resize(2);
  f.farmingPoint.resize(2);
  // Hired only after the spots are cut down, so that farmer k takes spot k % 2: 0, 1, then 0
  // again.
  Hire(3);
  EXPECT_EQ(f.PendingFarmers(), 3);
  SettleFarmers(f);
  ASSERT_EQ(f.farmerList.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(f.farmerList[k]->basePos, f.baseTrans[k % 2]->position());
    EXPECT_EQ(f.farmerList[k]->targetPos, f.farmingPoint[k % 2]->position());
  }
  int bubbles = 0;
  for (auto* bubble : engine::FindObjectsOfType<UnitDialogEffect>())
    if (bubble->textKey == "str_appear") ++bubbles;
  EXPECT_EQ(bubbles, 3);
}

TEST_F(FarmTest, TwoPurchasesBeforeTheFarmersArriveMakeTwoFarmers) {
  InGameBarracksFarm& f = LoadFarm();
  Hire(1);
  // The value is the total wanted, not an addition. The farmer still on its way has to be counted,
  // or this call would ask for two more and end with three.
  Hire(2);
  SettleFarmers(f);
  h.Step(5);
  EXPECT_EQ(f.farmerList.size(), 2u);
  EXPECT_EQ(Shown(f).size(), 2u);
}

TEST_F(FarmTest, AFarmerThatArrivesAfterTheCountWentDownJoinsTheHiddenSurplus) {
  InGameBarracksFarm& f = LoadFarm();
  Hire(3);
  // Three farmers are already on their way and are not called back: all three join the list, and
  // two of them stay hidden.
  Hire(1);
  SettleFarmers(f);
  EXPECT_EQ(f.farmerList.size(), 3u);
  EXPECT_EQ(Shown(f).size(), 1u);
}

TEST_F(FarmTest, FewerFarmersHideTheSurplusAtTheEndWhichComesBackWorkingWhenTheCountRises) {
  Hire(4);
  InGameBarracksFarm& f = LoadFarm();
  SettleFarmers(f);
  ASSERT_EQ(f.farmerList.size(), 4u);
  std::vector<InGameFarmer*> all;
  for (auto& ref : f.farmerList) all.push_back(ref.get());
  Hire(2);
  EXPECT_EQ(f.farmerList.size(), 4u);
  EXPECT_EQ(Shown(f), (std::vector<InGameFarmer*>{all[0], all[1]}));
  EXPECT_EQ(all[2]->curState, State::none);
  EXPECT_EQ(all[3]->curState, State::none);
  // The hidden ones come back before any new farmer is made.
  Hire(4);
  // Nothing pending means both came from the hidden surplus; they start again from their home spot
  // instead of where they were hidden.
  EXPECT_EQ(f.PendingFarmers(), 0);
  EXPECT_EQ(Shown(f), all);
  EXPECT_EQ(all[3]->curState, State::goFarm);
  EXPECT_EQ(all[3]->transform().position(), all[3]->basePos);
}

TEST_F(FarmTest, AnEraChangeSwapsTheFarmersAtOnceAndTheBuildingAtItsLevelUpEvent) {
  Hire(2);
  InGameBarracksFarm& f = LoadFarm();
  SettleFarmers(f);
  std::vector<Farmer*> before;
  for (auto& ref : f.farmerList) before.push_back(ref->charInst.get());
  SetEra(2, 0);
  h.Step(3);
  for (int i = 0; i < 2; ++i) EXPECT_NE(f.farmerList[i]->charInst.get(), before[i]);
  EXPECT_TRUE(Looks(f, 0));
  EXPECT_EQ(f.eraObjectIdx, 1);
  // eraObjectIdx already points to the new building, but the look waits for this call. The test
  // makes it itself and gives the swap 1.2 s.
  f.OnChangeEraObj();
  h.StepSeconds(1.2);
  EXPECT_TRUE(Looks(f, 1));
}

TEST_F(FarmTest, ALoadedVillageShowsTheCurrentErasBuildingAtOnce) {
  SetEra(3, 0);
  InGameBarracksFarm& f = LoadFarm();
  EXPECT_TRUE(Looks(f, 2));
}

TEST_F(FarmTest, TheRedDotFollowsEnergyOrderLevelEraAndTheTutorial) {
  Hire(3);  // the next farmer (order 4) wants era 2 and 180 energy; the next level 60
  InGameBarracksFarm& f = LoadFarm();
  auto dot = [&] { return f.redDot->activeSelf(); };
  mode().Material().Value(59);
  EXPECT_FALSE(dot());
  mode().Material().Value(60);
  EXPECT_TRUE(dot());
  // At the last level only the farmer is left, which the era holds back.
  farm().Level = 5;
  farm().LevelProperty.Value(5);
  mode().Material().Value(1000);
  EXPECT_FALSE(dot());
  // Farmer 4 costs 180, well under the 1000 at hand, so the era was the only bar and the dot comes
  // on without another energy change.
  SetEra(2, 0);
  EXPECT_TRUE(dot());
  tutorial->active = "5";
  tutorial->IsActiveTutoProperty.Value(true);
  EXPECT_FALSE(dot());
  tutorial->active.clear();
  tutorial->IsActiveTutoProperty.Value(false);
  EXPECT_TRUE(dot());
  // All ten farmers are hired and the level is at its last, so no purchase is left to point at.
  Hire(10);
  EXPECT_FALSE(dot());
}

}  // namespace
