/*
 * Checks a hero's cards, levels, upgrade tiers, recovery, skills and combat power. The fixture
 * builds one hero's base row and five upgrade rows, and MakeHero constructs a record as if loaded
 * from a save. Level-ups draw a tier for attack, hit points and recovery time, and store it by
 * level; loading replays those tiers over the base row, so both ways must reach the same stats.
 * The remaining tests cover limits: short cards, missing rows, overflow, damaged tiers and saved
 * levels outside the tables.
 */
#include "data/player/HeroData.h"

#include <cmath>
#include <limits>

#include "data/player/UserDataWriter.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroSkill.h"
#include "data/tables/HeroSkillUpgrade.h"
#include "data/tables/HeroUpgrade.h"
#include "tests/support/PlayerFixture.h"

namespace {

constexpr int kHero = 10101;

class HeroDataTest : public PlayerFixture {
 protected:
  HeroDataTest() {
    // This is the cap on UpgradeCount; the next value is the base recovery time of 600 seconds.
    Define("upgrade_default_value", 10);
    Define("hero_hp_recovery_defult_time", 600);
    auto row = std::make_shared<Kestovar::HeroBasicData>();
    row->idx(kHero);
    row->grade(1);
    row->property_type(1);
    row->atk(50);
    row->hp(1000);
    row->sp(300);
    row->hero_skill_idx({901, 902, 903, 904, 905});
    AddRow<Kestovar::HeroBasic>(row, std::to_string(kHero));
    for (int level = 1; level <= 5; ++level) {
      auto up = std::make_shared<Kestovar::HeroUpgradeData>();
      up->level(level);
      up->need_card(10);
      up->rate({50, 30, 20});
      // Attack bonuses are level times 1, 10 or 100 by tier, and hit points get twice that, so a
      // sum shows which level and tier went into it: tier 1 at level 2 adds 20 attack and 40 hit
      // points.
      up->b_melee_atk_upgrade_value({level, 10 * level, 100 * level});
      up->b_melee_hp_upgrade_value({2 * level, 20 * level, 200 * level});
      up->b_sp_upgrade_value({1, 5, 25});
      // Tier 2 takes off 900 seconds, more than the base of 600, to reach the cap.
      up->hpr_value({0, 30, 900});
      AddRow<Kestovar::HeroUpgrade>(up, std::to_string(level));
    }
  }
  // The tier lists map the level being left to the tier drawn there. The hero is also stored in
  // the stage under kHero, replacing an earlier one.
  std::shared_ptr<HeroData> MakeHero(bool locked, int cards, int level = 1, int64_t recovery = 0,
                                     HeroData::TierList atk = {}, HeroData::TierList hp = {},
                                     HeroData::TierList hpr = {}, std::vector<int> skills = {}) {
    auto hero = std::make_shared<HeroData>(kHero, level, cards, recovery, 0, locked, std::move(atk), std::move(hp),
                                           std::move(hpr), skills, std::vector<bool>{});
    stage().HeroState[kHero] = hero;
    return hero;
  }
  // An absolute tick value, as the saved recovery time is. Equality checks against it need the
  // game clock to stand still during the test.
  int64_t SecondsFromNow(int seconds) {
    return TimeSystem::GetCurTime().AddTicks(seconds * engine::TimeSpan::TicksPerSecond).Ticks();
  }
};

TEST_F(HeroDataTest, FirstCardsUnlockAHero) {
  auto hero = MakeHero(true, 0);
  notifications->Create();
  // Unlocking uses up one card, so 3 leave 2. The next 3 are added whole, giving 5, and the hero
  // is not listed as new a second time.
  hero->IncreaseCard(3);
  EXPECT_FALSE(hero->IsLock);
  EXPECT_EQ(hero->CardCount, 2);
  EXPECT_EQ(stage().NewHeroNotiList, std::vector<int>{kHero});
  ASSERT_NE(notifications->GetData(Category::NewHero, kHero, -1), nullptr);
  EXPECT_TRUE(notifications->GetData(Category::NewHero, kHero, -1)->on.Value());
  hero->IncreaseCard(3);
  EXPECT_EQ(hero->CardCount, 5);
  EXPECT_EQ(stage().NewHeroNotiList.size(), 1u);
}

TEST_F(HeroDataTest, OneCardUnlocksWithNoneLeft) {
  auto hero = MakeHero(true, 0);
  hero->IncreaseCard(1);
  EXPECT_FALSE(hero->IsLock);
  EXPECT_EQ(hero->CardCount, 0);
}

TEST_F(HeroDataTest, NoOrNegativeCardsLeaveAHeroLocked) {
  auto hero = MakeHero(true, 4);
  hero->IncreaseCard(0);
  // The count still moves, 4 + 0 - 3 = 1, and both calls send a change update, but only a positive
  // amount unlocks.
  hero->IncreaseCard(-3);
  EXPECT_TRUE(hero->IsLock);
  EXPECT_EQ(hero->CardCount, 1);
  EXPECT_TRUE(stage().NewHeroNotiList.empty());
  ASSERT_EQ(notifications->dataUpdates.size(), 2u);
  EXPECT_EQ(notifications->dataUpdates[0], std::make_pair(Category::HeroOnChange, kHero));
}

TEST_F(HeroDataTest, CardCountsNeverWrap) {
  auto hero = MakeHero(false, 2147483600);
  // 2147483600 + 100 would pass the 32-bit maximum of 2147483647. The whole addition is refused
  // with an error; the count is not raised to the maximum.
  hero->IncreaseCard(100);
  EXPECT_EQ(hero->CardCount, 2147483600);
  EXPECT_EQ(log.Errors(), 1);
}

TEST_F(HeroDataTest, LevelUpNeedsTheCardsOfTheNextLevel) {
  auto hero = MakeHero(false, 9);
  // A level costs 10 cards: 9 are too few and stay untouched. With 3 more there are 12, and the
  // level-up leaves 2.
  hero->IncreaseLevel(1);
  EXPECT_EQ(hero->Level, 1);
  EXPECT_EQ(hero->CardCount, 9);
  EXPECT_TRUE(events->empty());
  hero->IncreaseCard(3);
  hero->IncreaseLevel(1);
  EXPECT_EQ(hero->Level, 2);
  EXPECT_EQ(hero->CardCount, 2);
  EXPECT_EQ(hero->UpgradeCount, 1);
  ASSERT_EQ(events->size(), 1u);
  EXPECT_EQ((*events)[0].name, "m_hero_upgrade");
  EXPECT_EQ((*events)[0].Param("stage"), "1");
  EXPECT_EQ((*events)[0].Param("hero_idx"), std::to_string(kHero));
  EXPECT_EQ((*events)[0].Param("lv"), "2");
}

TEST_F(HeroDataTest, LevelUpPastTheLastRowDoesNothing) {
  // Level 5 is the last row, so there is no price for a sixth: the required count is -1 and the 50
  // cards stay.
  auto hero = MakeHero(false, 50, 5);
  hero->IncreaseLevel(1);
  EXPECT_EQ(hero->Level, 5);
  EXPECT_EQ(hero->CardCount, 50);
  EXPECT_FALSE(hero->CanUpgrade());
  EXPECT_EQ(hero->GetRequiredCardCount(), -1);
}

TEST_F(HeroDataTest, UpgradeCountStaysAtItsCap) {
  auto hero = MakeHero(false, 20);
  // CanUpgrade refuses at the cap of 10, but IncreaseLevel does not look at it: the level still
  // rises while the counter stops at 10.
  hero->UpgradeCountProperty.Value(10);
  EXPECT_FALSE(hero->CanUpgrade());
  hero->IncreaseLevel(1);
  EXPECT_EQ(hero->UpgradeCount, 10);
  EXPECT_EQ(hero->Level, 2);
}

TEST(HeroUpgradeStatTier, DrawsWalkFromTheLastTier) {
  const std::vector<int> rates{50, 30, 20};
  struct Case {
    int from, to, tier;
  };
  // The rates are summed from the last tier back, and the first sum above r wins: below 20 is tier
  // 2, below 20 + 30 = 50 is tier 1, below 100 is tier 0. A draw of 100 matches none and falls to
  // tier 2.
  for (const Case c : {Case{1, 19, 2}, Case{20, 49, 1}, Case{50, 99, 0}, Case{100, 100, 2}}) {
    for (int r = c.from; r <= c.to; ++r) EXPECT_EQ(HeroUpgradeStat::SelectTier(rates, r), c.tier) << "r " << r;
  }
}

TEST(HeroUpgradeStatTier, WhatTheWalkLeavesFallsToTierTwo) {
  struct Case {
    std::vector<int> rates;
    int r, tier;
  };
  // Rates need not add up to 100. With {50, 30}, 29 is below 30 and gives tier 1, 79 is below 80
  // and gives tier 0, and 80 is left over. An empty list, zero rates or a hugely negative rate
  // also end at tier 2 without an index outside the list.
  const std::vector<Case> cases = {
      {{}, 1, 2},          {{}, 100, 2},        {{40}, 39, 0},        {{40}, 40, 2},
      {{40}, 100, 2},      {{50, 30}, 29, 1},   {{50, 30}, 79, 0},    {{50, 30}, 80, 2},
      {{50, 30}, 95, 2},   {{50, 30, 20}, 1, 2}, {{50, 30, 20}, 100, 2}, {{10, 10, 10}, 90, 2},
      {{0, 0, 0}, 1, 2},   {{std::numeric_limits<int>::min(), 5}, 50, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HeroUpgradeStat::SelectTier(c.rates, c.r), c.tier) << c.rates.size() << " rates, r " << c.r;
  }
  engine::Random::InitState(7);
  bool sawLeftover = false;
  for (int i = 0; i < 400; ++i) {
    // Two rates have no tier 2 of their own, so seeing it proves that a draw went past their sum
    // of 80. The fixed seed makes the 400 draws repeatable.
    const int tier = HeroUpgradeStat::GetRandomTier({60, 20});
    ASSERT_TRUE(tier >= 0 && tier <= 2) << tier;
    sawLeftover |= tier == 2;
  }
  EXPECT_TRUE(sawLeftover);
}

TEST_F(HeroDataTest, WoundedHitPointsGrowLinearly) {
  struct Case {
    int secondsLeft;
    float hp;
  };
  // Hit points are 1000 times the part of the 600 seconds already passed: 300 left gives 500. With
  // 900 left the result would be negative and is held at 0.
  for (const Case c : {Case{300, 500.0f}, Case{900, 0.0f}, Case{0, 1000.0f}}) {
    auto hero = MakeHero(false, 0, 1, SecondsFromNow(c.secondsLeft));
    EXPECT_FLOAT_EQ(hero->CurHp, c.hp) << c.secondsLeft;
    // The periodic check must agree with the value worked out at construction.
    hero->CheckRecovery();
    EXPECT_FLOAT_EQ(hero->CurHp, c.hp) << c.secondsLeft;
  }
}

TEST_F(HeroDataTest, SetRecoveryFromBattle) {
  auto hero = MakeHero(false, 0);
  // A defeated hero keeps 1 hit point but still needs the full 600 seconds.
  hero->SetRecovery(0);
  EXPECT_FLOAT_EQ(hero->CurHp, 1.0f);
  EXPECT_EQ(hero->recoveryTime.Ticks(), SecondsFromNow(600));
  EXPECT_TRUE(hero->IsRecoveryNow.Value());
  hero->SetRecovery(250);  // three quarters missing: 450 s
  EXPECT_EQ(hero->recoveryTime.Ticks(), SecondsFromNow(450));
  hero->SetRecovery(1000);
  EXPECT_EQ(hero->recoveryTime.Ticks(), TimeSystem::GetCurTime().Ticks());
  EXPECT_TRUE(hero->IsRecoveryNow.Value());  // left for the next check
  // SetRecovery leaves the flag raised even at full health. Once the clock has passed the recovery
  // time, CheckRecovery finds nothing left to wait for and returns false.
  TimeSystem::standardTime = TimeSystem::standardTime.AddSeconds(1);
  EXPECT_FALSE(hero->CheckRecovery());
  EXPECT_FLOAT_EQ(hero->CurHp, 1000.0f);
}

TEST_F(HeroDataTest, WithoutARecoveryTimeAHeroIsAlwaysWhole) {
  auto hero = MakeHero(false, 0);
  // Recovery is a share of this time, so 0 would mean dividing by zero. The hero counts as whole
  // instead, even with a recovery time still ahead.
  hero->stats.hpr = 0;
  hero->SetRecovery(100);
  EXPECT_FLOAT_EQ(hero->CurHp, 1000.0f);
  EXPECT_FALSE(hero->IsRecoveryNow.Value());
  hero->recoveryTime = engine::DateTime(SecondsFromNow(300));
  EXPECT_FALSE(hero->CheckRecovery());
  EXPECT_FLOAT_EQ(hero->CurHp, 1000.0f);
  EXPECT_FALSE(std::isnan(hero->CurHp));
}

TEST_F(HeroDataTest, ReloadReplaysEveryConfirmedLevelUp) {
  auto hero = MakeHero(false, 100);
  for (int i = 0; i < 3; ++i) {
    // The draw and its application come before IncreaseLevel, because tiers are stored under the
    // level being left: three rounds from level 1 fill keys 1 to 3.
    hero->upgradeStat.SetRandomStat(hero->stats.Clone(), hero->Level);
    hero->ApplyUpStat();
    hero->SetUpgradeTier(-1);
    hero->IncreaseLevel(1);
    hero->SetRecovery(hero->stats.hp);
  }
  ASSERT_EQ(hero->Level, 4);
  ASSERT_EQ(hero->upAtkTierList.size(), 3u);
  auto reloaded = std::make_shared<HeroData>(kHero, hero->Level, hero->CardCount, 0, hero->UpgradeCount, false,
                                             hero->upAtkTierList, hero->upHpTierList, hero->upHprTierList,
                                             std::vector<int>{}, std::vector<bool>{});
  EXPECT_FLOAT_EQ(reloaded->stats.atk, hero->stats.atk);
  EXPECT_FLOAT_EQ(reloaded->stats.hp, hero->stats.hp);
  EXPECT_EQ(reloaded->stats.hpr, hero->stats.hpr);
  EXPECT_EQ(reloaded->HeroSp, hero->HeroSp);
  EXPECT_EQ(reloaded->stats.level, 4);
  // Guards the comparison itself: two heroes without any bonus would also match, both at 50.
  EXPECT_GT(reloaded->stats.atk, 50.0f);
}

TEST_F(HeroDataTest, ReloadWithExactTiers) {
  // Level 3 with tiers (2, 1, 2) at level 1 and (0, 0, 1) at level 2.
  auto hero = MakeHero(false, 0, 3, 0, {{1, 2}, {2, 0}}, {{1, 1}, {2, 0}}, {{1, 2}, {2, 1}});
  // Tier 2 at level 1 adds 100 attack and tier 0 at level 2 adds 2. For hit points, tier 1 at
  // level 1 adds 20 and tier 0 at level 2 adds 4.
  EXPECT_FLOAT_EQ(hero->stats.atk, 50.0f + 100.0f + 2.0f);
  EXPECT_FLOAT_EQ(hero->stats.hp, 1000.0f + 20.0f + 4.0f);
  // 900 is capped at the origin's 600, then 30 more: never below 0.
  EXPECT_EQ(hero->stats.hpr, 600 - 600 - 0);
  // Only the attack and hit point tiers add combat power: 25 + 5 at level 1 and 1 + 1 at level 2.
  // The recovery tiers add none.
  EXPECT_EQ(hero->HeroSp, 300 + 25 + 5 + 1 + 1);
}

TEST_F(HeroDataTest, ADamagedTierAddsNoBonusAndIsReported) {
  // Tier 7 does not exist, so level 1 is dropped as a whole: its valid hit point tier, worth 20,
  // is lost too, with one error for the level.
  auto hero = MakeHero(false, 0, 3, 0, {{1, 7}, {2, 0}}, {{1, 1}, {2, 0}}, {{2, 0}});
  EXPECT_FLOAT_EQ(hero->stats.atk, 50.0f + 2.0f);  // only level 2 counts
  EXPECT_FLOAT_EQ(hero->stats.hp, 1000.0f + 4.0f);
  EXPECT_EQ(log.Errors(), 1);
}

TEST_F(HeroDataTest, SkillLevelsAddCombatPower) {
  auto skill = std::make_shared<Kestovar::HeroSkillData>();
  skill->idx(902);
  skill->add_sp(7);
  AddRow<Kestovar::HeroSkill>(skill, "902");
  // Slot 1 is skill 902, so level 3 adds 3 * 7 = 21. One more level adds another 7, giving 328.
  auto hero = MakeHero(false, 0, 1, 0, {}, {}, {}, {0, 3});
  EXPECT_EQ(hero->HeroSp, 300 + 21);
  hero->SkillLevelUp(1, 7);
  EXPECT_EQ(hero->GetSkillLevel(1), 4);
  EXPECT_EQ(hero->HeroSp, 328);
}

TEST_F(HeroDataTest, SkillSlotsGrowOnWritesAndIgnoreNegativeIndexes) {
  auto hero = MakeHero(false, 0);
  // Writing to slot 7 extends the list to 8 entries, with the slots in between at level 0.
  // Unlocking slot 6 below likewise grows the flags to 7.
  hero->SkillLevelUp(7, 0);
  EXPECT_EQ(hero->GetSkillLevel(7), 1);
  EXPECT_EQ(hero->SkillLevelList.Count(), 8);
  EXPECT_EQ(hero->GetSkillLevel(6), 0);
  EXPECT_EQ(hero->GetSkillLevel(-1), 0);
  EXPECT_FALSE(hero->GetSkillUnlock(-1));
  EXPECT_TRUE(hero->GetSkillUnlock(0));
  hero->SkillUnlock(6);
  EXPECT_TRUE(hero->GetSkillUnlock(6));
  EXPECT_EQ(hero->SkillUnlockList.size(), 7u);
}

TEST_F(HeroDataTest, AskingBeyondTheSkillSlotsChangesNeitherTheRecordNorTheSave) {
  auto hero = MakeHero(false, 0, 1, 0, {}, {}, {}, {2, 1});
  const int levels = hero->SkillLevelList.Count();
  const std::size_t unlocks = hero->SkillUnlockList.size();
  int added = 0;
  auto watch = hero->SkillLevelList.Added().Subscribe([&](const auto&) { ++added; });
  // A read that quietly added a slot would show up in the saved bytes, so they are compared before
  // and after the reads, along with the sizes and the Added event.
  const std::vector<uint8_t> before = Kestovar::UserDataWriter::Build(user());
  EXPECT_EQ(hero->GetSkillLevel(0), 2);
  EXPECT_EQ(hero->GetSkillLevel(levels), 0);
  EXPECT_EQ(hero->GetSkillLevel(40), 0);
  EXPECT_FALSE(hero->GetSkillUnlock(static_cast<int>(unlocks)));
  EXPECT_FALSE(hero->GetSkillUnlock(40));
  EXPECT_EQ(hero->SkillLevelList.Count(), levels);
  EXPECT_EQ(hero->SkillUnlockList.size(), unlocks);
  EXPECT_EQ(added, 0);
  EXPECT_EQ(Kestovar::UserDataWriter::Build(user()), before);
}

TEST_F(HeroDataTest, RecoveryBonusNeverExceedsTheOrigin) {
  auto hero = MakeHero(false, 0);
  BaseStat origin(50, 1000, 600);
  // The row's 900 is cut to the origin's 600, so applying it leaves 0 seconds rather than -300.
  ASSERT_TRUE(hero->upgradeStat.SetUpStat(origin, 1, 0, 0, 2));
  EXPECT_EQ(hero->upgradeStat.hpr, 600);
  EXPECT_EQ(origin.Apply(0, 0, hero->upgradeStat.hpr).hpr, 0);
}

TEST_F(HeroDataTest, LockedReelsKeepTheirTiers) {
  auto hero = MakeHero(false, 0);
  hero->upgradeStat.SetUpStat(hero->stats, 1, 2, 2, 2);
  // Only attack is locked, so the tutorial values move hit points from tier 2 to 0 and leave
  // attack at 2.
  hero->upgradeStat.lockAtk = true;
  hero->upgradeStat.SetTutorialStat(hero->stats, false);
  EXPECT_EQ(hero->upgradeStat.AtkTier, 2);
  EXPECT_EQ(hero->upgradeStat.HpTier, 0);
  hero->upgradeStat.UnlockAll();
  EXPECT_FALSE(hero->upgradeStat.lockAtk);
}


TEST_F(HeroDataTest, SavedLevelsOutsideTheContentAreBoundedWithOneWarning) {
  auto skill = std::make_shared<Kestovar::HeroSkillData>();
  skill->idx(901);
  // With this value a skill at level 3 already exceeds 32 bits; a wrapped sum could fall below the
  // base power of 300.
  skill->add_sp(std::numeric_limits<int32_t>::max());
  AddRow<Kestovar::HeroSkill>(skill, "901");
  // Hero levels are held to 1..5 by the upgrade rows, and each value out of bounds gives its own
  // warning: level 0 with skill -1 becomes 1 and 0 with two warnings.
  struct Case {
    int level, skillLevel, boundLevel, boundSkill, warnings;
  };
  constexpr int kMax = std::numeric_limits<int32_t>::max();
  constexpr int kMin = std::numeric_limits<int32_t>::min();
  // Without a skill-upgrade table only the low end of a skill level is known.
  for (const Case c : {Case{2'000'000'000, 0, 5, 0, 1}, Case{kMax, kMax, 5, kMax, 1},
                       Case{kMin, kMin, 1, 0, 2}, Case{0, -1, 1, 0, 2}, Case{-7, 3, 1, 3, 1},
                       Case{5, 1, 5, 1, 0}}) {
    SCOPED_TRACE(c.level);
    // The log keeps counting across cases, so each case is measured by the difference.
    const int warningsBefore = log.Count(engine::LogType::Warning);
    auto hero = MakeHero(false, 0, c.level, 0, {}, {}, {}, {c.skillLevel});
    EXPECT_EQ(hero->Level, c.boundLevel);
    EXPECT_EQ(hero->GetSkillLevel(0), c.boundSkill);
    EXPECT_EQ(log.Count(engine::LogType::Warning) - warningsBefore, c.warnings);
    // Combat power saturates instead of wrapping.
    EXPECT_GE(hero->HeroSp, 300);
  }
}

TEST_F(HeroDataTest, SkillLevelsStopAtTheLastSkillUpgradeRow) {
  for (int level = 1; level <= 3; ++level) {
    auto row = std::make_shared<Kestovar::HeroSkillUpgradeData>();
    row->level(level);
    AddRow<Kestovar::HeroSkillUpgrade>(row, std::to_string(level));
  }
  // Three rows make 3 the highest skill level: 9 and 2,000,000,000 are lowered to it, and 3 itself
  // stays.
  auto hero = MakeHero(false, 0, 1, 0, {}, {}, {}, {9, 3, 2'000'000'000});
  EXPECT_EQ(hero->GetSkillLevel(0), 3);
  EXPECT_EQ(hero->GetSkillLevel(1), 3);
  EXPECT_EQ(hero->GetSkillLevel(2), 3);
}

}  // namespace
