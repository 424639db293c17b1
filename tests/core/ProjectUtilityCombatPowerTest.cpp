/*
 * Pins down the combat power and price formulas of ProjectUtility with small hand-made tables. The
 * fixture writes table rows and the stage's levels, heroes and units, and the static functions
 * under test read them from there, so whatever a formula needs is added before the call. Hit
 * points are stored in thousandths: 2500 counts as 2.5. Combat power is rounded for one unit or
 * monster and then multiplied by the count. In the traces N is rounding half to even.
 */
#include <gtest/gtest.h>

#include "core/ProjectUtility.h"
#include "data/player/HeroData.h"
#include "data/player/UnitData.h"
#include "data/player/UpgradeData.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BarracksUpgrade.h"
#include "data/tables/BattleMonster.h"
#include "data/tables/Sp.h"
#include "tests/support/PlayerFixture.h"

namespace {

using Kestovar::BarracksUnitData;

class CombatPowerTest : public PlayerFixture {
 protected:
  CombatPowerTest() {
    Define("sp_correction_value", 100);  // C = 1, so the tests read the formulas directly
    // With 10 here melee units count at 0.9 of their value, which is where the 9 for 10000 hit
    // points comes from.
    Define("melee_unit_sp_value", 10);
    Define("barracks_production_cost_divide", 100);
  }

  // With the default attack of 0 the result depends on hit points alone. The line is the barracks
  // line whose upgrade level applies.
  std::shared_ptr<BarracksUnitData> Unit(int idx, int line, int hp, int atk = 0, int atkSpeed = 1000) {
    auto row = std::make_shared<BarracksUnitData>();
    row->idx(idx);
    row->barracks_idx(line);
    row->unit_hp(hp);
    row->unit_atk(atk);
    row->atk_speed(atkSpeed);
    return AddRow<Kestovar::BarracksUnit>(row, std::to_string(idx));
  }
  // Increments are in thousandths too: 500 raises the stat by half.
  void Upgrade(int level, int atkIncre, int hpIncre, int cost) {
    auto row = std::make_shared<Kestovar::BarracksUpgradeData>();
    row->level(level);
    row->atk_incre(atkIncre);
    row->hp_incre(hpIncre);
    row->cost(engine::BigInteger(cost));
    AddRow<Kestovar::BarracksUpgrade>(row, std::to_string(level));
  }
  void Weight(int idx, int value) {
    auto row = std::make_shared<Kestovar::SpData>();
    row->idx(idx);
    row->value(value);
    AddRow<Kestovar::Sp>(row, std::to_string(idx));
  }
  void Monster(int idx, int hp, int sp, int grade = 1, int property = 1) {
    auto row = std::make_shared<Kestovar::BattleMonsterData>();
    row->idx(idx);
    row->hp(hp);
    row->sp(sp);
    row->grade(grade);
    row->property_type(property);
    row->atk_speed(1000);
    AddRow<Kestovar::BattleMonster>(row, std::to_string(idx));
  }
  UpgradeData& upgrades() { return *stage().UpgradeData; }
  void Levels(int melee, int ranged, int tanker) {
    upgrades().MeleeLevel = melee;
    upgrades().RangedLevel = ranged;
    upgrades().TankerLevel = tanker;
  }
  std::shared_ptr<HeroData> Hero(int idx, int sp, float maxHp, float curHp) {
    auto hero = std::make_shared<HeroData>(idx, 1, 1, 0, 0, false, HeroData::TierList{}, HeroData::TierList{},
                                           HeroData::TierList{}, std::vector<int>{}, std::vector<bool>{});
    hero->HeroSp = sp;
    hero->stats.hp = maxHp;
    hero->CurHp = curHp;
    stage().HeroState[idx] = hero;
    return hero;
  }
};

TEST_F(CombatPowerTest, RoundingIsHalfToEvenAndMonsterSpAddsPerMonster) {
  Monster(1, 2500, -1);
  Monster(2, 3500, -1);
  Monster(3, 2500, 50);
  EXPECT_EQ(ProjectUtility::GetMonsterSp(1, 1), 2);
  EXPECT_EQ(ProjectUtility::GetMonsterSp(2, 1), 4);
  // One monster rounds 2.5 to 2 and three make 6; rounding the sum 7.5 would give 8. An sp of -1
  // adds nothing.
  EXPECT_EQ(ProjectUtility::GetMonsterSp(1, 3), 6);
  EXPECT_EQ(ProjectUtility::GetMonsterSp(3, 2), (2 + 50) * 2);
  EXPECT_EQ(ProjectUtility::GetMonsterSp(99, 1), 0);
}

TEST_F(CombatPowerTest, UnitSpRoundsOneUnitThenMultipliesByTheCount) {
  Upgrade(1, 0, 0, 10);
  Unit(101, 1, 2500);  // melee: N(0.9 x 2.5) = N(2.25) = 2
  EXPECT_EQ(ProjectUtility::GetUnitSp(101, 1), 2);
  EXPECT_EQ(ProjectUtility::GetUnitSp(101, 3), 6);
  EXPECT_EQ(ProjectUtility::GetUnitSp(101, 0), 0);
  // Without the upgrade table there are no upgraded stats to count.
  EXPECT_EQ(ProjectUtility::GetUnitSp(999, 1), 0);
}

TEST_F(CombatPowerTest, UpgradesCompoundLevelAfterLevel) {
  Upgrade(1, 0, 0, 0);
  Upgrade(2, 0, 500, 0);
  Upgrade(3, 0, 500, 0);
  auto unit = Unit(101, 1, 1000);
  Levels(3, 1, 1);
  auto stat = ProjectUtility::GetUnitStat(*unit);
  ASSERT_TRUE(stat.has_value());
  // Adding the two increments would give 2, so the second works on the already raised value.
  EXPECT_FLOAT_EQ(stat->hp, 2.25f);  // 1 x 1.5 x 1.5
  EXPECT_EQ(stat->level, 1);
}

TEST_F(CombatPowerTest, BaseSpOfRangedLinesKeepsAThousandthOfTheHitPoints) {
  for (int k = 1; k <= 6; ++k) Weight(k, 1000);
  Upgrade(1, 0, 0, 0);
  auto ranged = Unit(201, 2, 4000000);  // H = 4000
  EXPECT_EQ(ProjectUtility::GetUnitSp(201, 1), 4000);
  EXPECT_EQ(ProjectUtility::GetUnitBaseSp(ranged.get()), 4);
  // Melee: the melee factor is not applied to the base value.
  auto melee = Unit(101, 1, 10000);
  EXPECT_EQ(ProjectUtility::GetUnitBaseSp(melee.get()), 10);
  EXPECT_EQ(ProjectUtility::GetUnitSp(101, 1), 9);
  EXPECT_EQ(ProjectUtility::GetUnitBaseSp(nullptr), 0);
}

TEST_F(CombatPowerTest, DivisionsByZeroDataCountNothing) {
  for (int k = 1; k <= 6; ++k) Weight(k, 1000);
  Upgrade(1, 0, 0, 0);
  Unit(101, 1, 3000, 5000, 0);  // attack speed 0: the attack term is 0
  Unit(201, 2, 3000, 5000, 0);
  EXPECT_EQ(ProjectUtility::GetUnitSp(101, 1), 3);  // N(0.9 x 3) = N(2.7)
  EXPECT_EQ(ProjectUtility::GetUnitSp(201, 1), 3);
  EXPECT_EQ(ProjectUtility::GetUnitAttackValue(10, 101), 0);
  EXPECT_EQ(ProjectUtility::PercentCalculation(1, 3), 33);
  EXPECT_EQ(ProjectUtility::PercentCalculation(1, 0), 0);

  auto hero = Hero(1001, 100, 0, 10);
  EXPECT_EQ(ProjectUtility::GetHeroSp(1001, true), 0);
  hero->stats.hp = 40;
  // 100 x 10 / 40 = 25; without the flag the hit points are ignored and the full 100 is returned.
  EXPECT_EQ(ProjectUtility::GetHeroSp(1001, true), 25);
  EXPECT_EQ(ProjectUtility::GetHeroSp(1001, false), 100);
  EXPECT_EQ(ProjectUtility::GetHeroSp(4242, true), 0);
}

TEST_F(CombatPowerTest, ArmySpCountsUnitsPerIdAndSlottedHeroesWithTheirHitPoints) {
  Upgrade(1, 0, 0, 0);
  Unit(101, 1, 10000);  // 9 each
  for (int i = 0; i < 4; ++i) stage().UnitList.Add(std::make_shared<UnitData>(101, 1, i));
  // The hero's own list entry adds nothing to the total, since heroes are counted through
  // HeroSlot.
  stage().UnitList.Add(std::make_shared<UnitData>(UnitData::HERO_IDX_ADD + 1001, 1, 4));
  Hero(1001, 100, 40, 20);
  stage().HeroSlot.Clear();
  stage().HeroSlot.Add(1001);
  stage().HeroSlot.Add(-1);
  // Four units give 36 and the hero at half hit points gives 50, 86 in all; the slot holding -1 is
  // skipped.
  EXPECT_EQ(ProjectUtility::GetTotalSP(), 4 * 9 + 50);
}

TEST_F(CombatPowerTest, UnitPriceAndStageMoneyReward) {
  auto unit = Unit(101, 1, 0);
  unit->product_cost(1050);
  Levels(3, 1, 1);
  // 1050 / 100 loses its half and becomes 10 before the level 3 multiplies it; multiplying first
  // would give 31.5.
  EXPECT_EQ(ProjectUtility::GetUnitPrice(unit.get(), 1), engine::BigInteger(30));
  EXPECT_EQ(ProjectUtility::GetUnitPrice(nullptr, 1), engine::BigInteger(0));

  for (int line : {1, 2}) {
    auto row = std::make_shared<Kestovar::BarracksBasicData>();
    row->idx(line);
    AddRow<Kestovar::BarracksBasic>(row, std::to_string(line));
  }
  upgrades().ResearchComplete(101);
  // The reward is the price of 30 times these 10 units.
  stage().MAX_UNIT = 10;
  // Line 2 has nothing researched and adds nothing.
  EXPECT_EQ(ProjectUtility::GetStageMoneyReward(), engine::BigInteger(300));

  tables->GetTable<Kestovar::Define>()->GetData("barracks_production_cost_divide")->value(0);
  EXPECT_EQ(ProjectUtility::GetUnitPrice(unit.get(), 1), engine::BigInteger(0));
}

TEST_F(CombatPowerTest, MaxRewardRepeatsTheLastLevel) {
  for (int level = 1; level <= 8; ++level) Upgrade(level, 0, 0, level * 100);
  Levels(5, 5, 5);
  // Eight levels are summed, starting above the current 5: 6, 7, 8, then 8 five more times, 6100
  // in all, as no higher row exists.
  EXPECT_EQ(ProjectUtility::GetMaxReward(), engine::BigInteger(600 + 700 + 800 * 6));
}

TEST_F(CombatPowerTest, StrongestResearchedUnitWinsOnRankThenColumn) {
  for (int idx : {101, 202, 102}) Unit(idx, 1, 0);
  // Rows alone are not enough: until a unit is researched there is no best one and the result is
  // null.
  EXPECT_EQ(ProjectUtility::GetUnitDataByIndex(1), nullptr);
  for (int idx : {101, 202, 102}) upgrades().ResearchComplete(idx);
  auto best = ProjectUtility::GetUnitDataByIndex(1);
  ASSERT_TRUE(best);
  // 202 is neither first nor last in the order of adding, so position does not decide.
  EXPECT_EQ(best->idx(), 202);
}

}  // namespace
