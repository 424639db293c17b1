// The army refill walk: what it plans over the barracks in turn, the entries it reads from the
// player's barracks and research, and the purchases with and without the village.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle_screens/ArmyRefill.h"
#include "data/player/BarracksData.h"
#include "data/player/PlayerContext.h"
#include "data/player/UnitData.h"
#include "data/player/UpgradeData.h"
#include "data/tables/BarracksUnit.h"
#include "tests/support/BattleFixture.h"
#include "tests/village/VillageFixture.h"

using Kestovar::ArmyRefill;

namespace {

// Entries of the given prices; a price below 0 stands for a barracks with nothing to sell.
std::vector<ArmyRefill::Entry> Priced(const std::vector<int>& prices) {
  std::vector<ArmyRefill::Entry> entries;
  int idx = 1;
  for (int price : prices) {
    ArmyRefill::Entry e;
    if (price >= 0) {
      e.unit = std::make_shared<Kestovar::BarracksUnitData>();
      e.unit->idx(idx * 1000 + 101);
      e.unit->barracks_idx(idx);
      e.price = engine::BigInteger(price);
    }
    entries.push_back(e);
    // Counts closed barracks too, so an entry's barracks number stays its position plus one.
    ++idx;
  }
  return entries;
}

TEST(ArmyRefillWalkTest, TakesOneUnitPerOpenBarracksInTurnAndStopsAtTheFirstThatDoesNotFit) {
  struct Case {
    const char* name;
    std::vector<int> prices;
    int need;
    int money;
    // Positions in the entry list counted from 0, in the order of buying.
    std::vector<int> picks;
    int total;
  };
  // With a need of 5 the walk goes 120, 80, 120, 80, 120, which makes 520. With 119 it stops at
  // the first price of 120, although the unit for 80 would fit. A need of zero or less plans
  // nothing, and a list with nothing to sell must still come to an end.
  const Case cases[] = {
      {"closed middle barracks", {120, -1, 80}, 3, 250, {0, 2}, 200},
      {"the money exactly", {120, -1, 80}, 3, 200, {0, 2}, 200},
      {"wraps to barracks 1", {120, -1, 80}, 5, 1000, {0, 2, 0, 2, 0}, 520},
      {"a cheaper unit further on waits", {120, -1, 80}, 3, 119, {}, 0},
      {"a full army", {120, -1, 80}, 0, 1000, {}, 0},
      {"an army over its capacity", {120, -1, 80}, -4, 1000, {}, 0},
      {"nothing to sell anywhere", {-1, -1, -1}, 3, 1000, {}, 0},
      {"no barracks at all", {}, 3, 1000, {}, 0},
      {"a free unit", {0}, 2, 0, {0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ArmyRefill::Plan plan = ArmyRefill::Walk(c.need, Priced(c.prices), engine::BigInteger(c.money));
    EXPECT_EQ(plan.picks, c.picks);
    EXPECT_EQ(plan.total, engine::BigInteger(c.total));
  }
}

// Barracks 1 and 3 open with one researched unit each (prices 120 and 80), barracks 2 closed.
class ArmyRefillTest : public BattleFixture {
 protected:
  ArmyRefillTest() {
    // The production cost is divided by this to get the price: 1200 becomes 120 and 800 becomes
    // 80.
    Define("barracks_production_cost_divide", 10);
    auto units = Kestovar::PlayerContext::Table<Kestovar::BarracksUnit>();
    units->GetData(kMeleeUnit)->product_cost(1200);
    units->GetData(kRangedUnit)->product_cost(900);
    units->GetData(kTankerA)->product_cost(800);
    // Barracks 2 alone is closed, so it has to be passed over in the walk.
    for (int b = 1; b <= 3; ++b) stage().BarracksState[b] = std::make_shared<BarracksData>(b, b != 2);
    stage().UpgradeData->ResearchComplete(kMeleeUnit);
    stage().UpgradeData->ResearchComplete(kRangedUnit);
    stage().UpgradeData->ResearchComplete(kTankerA);
    stage().UnitList.Clear();
    // An empty army with three places gives the walk a need of 3.
    stage().MAX_UNIT = 3;
  }
  void Money(int value) { mode().Money().Value(engine::BigInteger(value)); }
};

TEST_F(ArmyRefillTest, EntriesHoldTheTopUnitOfEachOpenBarracksWithItsPriceAndNothingForAClosedOne) {
  // The entries run from barracks 1 to 3, so entry i belongs to barracks i + 1.
  auto entries = ArmyRefill::Entries(3);
  ASSERT_EQ(entries.size(), 3u);
  ASSERT_NE(entries[0].unit, nullptr);
  EXPECT_EQ(entries[0].unit->idx(), kMeleeUnit);
  EXPECT_EQ(entries[0].price, engine::BigInteger(120));
  EXPECT_EQ(entries[1].unit, nullptr);
  ASSERT_NE(entries[2].unit, nullptr);
  EXPECT_EQ(entries[2].unit->idx(), kTankerA);
  EXPECT_EQ(entries[2].price, engine::BigInteger(80));
  // An open barracks with nothing researched sells nothing either.
  stage().UpgradeData->researchDict.Set(kTankerA, false);
  EXPECT_EQ(ArmyRefill::Entries(3)[2].unit, nullptr);
}

TEST_F(ArmyRefillTest, BuyingWithoutTheVillagePaysEachUnitOnceAndRecordsItInTheArmy) {
  Money(250);
  // Three places are free, but 120 + 80 leaves 50 and the next turn is barracks 1 at 120 again, so
  // two units are bought.
  EXPECT_EQ(ArmyRefill::BuyAll(ArmyRefill::Entries(3), true), 2);
  EXPECT_EQ(mode().Money().Value(), engine::BigInteger(50));
  ASSERT_EQ(stage().UnitList.Count(), 2);
  EXPECT_EQ(stage().UnitList[0]->idx, kMeleeUnit);
  EXPECT_EQ(stage().UnitList[0]->spawnBarrackIdx, 1);
  EXPECT_EQ(stage().UnitList[1]->idx, kTankerA);
  EXPECT_EQ(stage().UnitList[1]->spawnBarrackIdx, 3);
  // Now the money covers nothing more: nothing is bought and nothing is taken.
  EXPECT_EQ(ArmyRefill::BuyAll(ArmyRefill::Entries(3), true), 0);
  EXPECT_EQ(mode().Money().Value(), engine::BigInteger(50));
  EXPECT_EQ(stage().UnitList.Count(), 2);
}

TEST_F(ArmyRefillTest, AnEntryWithoutAUnitBuysNothing) {
  Money(1000);
  // The money would be enough, so the refusal comes from the missing unit, and it must come before
  // anything is paid.
  EXPECT_FALSE(ArmyRefill::Buy(ArmyRefill::Entry{}, false));
  EXPECT_EQ(mode().Money().Value(), engine::BigInteger(1000));
  EXPECT_EQ(stage().UnitList.Count(), 0);
}

// The village that runs sends one walker for each unit bought.
class ArmyRefillVillageTest : public VillageFixture {};

TEST_F(ArmyRefillVillageTest, TheRunningVillageSendsOneWalkerPerUnitBought) {
  village = std::make_unique<TestTycoon>();
  root.InGameSystem().RegisteInGame(village.get());
  village->Load();
  // The stage appears some time after Load, so the test waits for it before it counts or buys.
  ASSERT_TRUE(h.StepUntil([&] { return village->curInGameStage.get() != nullptr; }, 1));
  h.Step(3);
  // The village has active objects of its own, so walkers are counted as the difference from this
  // number.
  const size_t before = village->activeObjs.size();
  stage().UpgradeData->ResearchComplete(1101);
  // Exactly two places more than the army holds; with this much money the capacity decides how
  // many units are bought.
  stage().MAX_UNIT = static_cast<int>(stage().UnitList.Count()) + 2;
  mode().Money().Value(engine::BigInteger(1000000));
  auto entries = ArmyRefill::Entries(3);
  ASSERT_NE(entries[0].unit, nullptr);
  EXPECT_EQ(ArmyRefill::BuyAll(entries, true), 2);
  h.Step(2);
  EXPECT_EQ(village->activeObjs.size(), before + 2);
  // Asked for no walker, the village sends none.
  stage().MAX_UNIT += 1;
  EXPECT_EQ(ArmyRefill::BuyAll(entries, false), 1);
  h.Step(2);
  EXPECT_EQ(village->activeObjs.size(), before + 2);
}

}  // namespace
