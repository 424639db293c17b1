/*
 * Checks the red-dot helpers of ProjectUtility, which tell whether attendance, daily quests, the
 * farm, unit research or hero runes have something to offer, and the upgrade limit of a barracks
 * line. The helpers combine table rows with saved player state, so the fixture has builders for
 * both. Several tests run a list of cases over one fixture, and a case there has to overwrite or
 * reset what the previous one left. A derived fixture adds rune prices and hero builders.
 */
#include <gtest/gtest.h>

#include "core/ProjectUtility.h"
#include "data/player/AttendanceData.h"
#include "data/player/DailyQuestValueData.h"
#include "data/player/EraData.h"
#include "data/player/FarmData.h"
#include "data/player/HeroData.h"
#include "data/player/QuestData.h"
#include "data/player/UpgradeData.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/DailyAttendance.h"
#include "data/tables/Farm.h"
#include "data/tables/FarmUpgrade.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroSkill.h"
#include "data/tables/HeroSkillUpgrade.h"
#include "data/tables/MonthlyAttendance.h"
#include "data/tables/QuestDaily.h"
#include "tests/support/PlayerFixture.h"

namespace {

class RedDotTest : public PlayerFixture {
 protected:
  AttendanceData& attendance() { return *mode().AttendanceData(); }
  UpgradeData& upgrades() { return *stage().UpgradeData; }
  void Research(int uid) { upgrades().researchDict.Set(uid, true); }
  void Era(int era) { stage().EraState->CurrentEra = era; }

  void MonthlyDay(int day) {
    auto row = std::make_shared<Kestovar::MonthlyAttendanceData>();
    row->day(day);
    AddRow<Kestovar::MonthlyAttendance>(row, std::to_string(day));
  }
  void DailyDay(int day) {
    auto row = std::make_shared<Kestovar::DailyAttendanceData>();
    row->day(day);
    AddRow<Kestovar::DailyAttendance>(row, std::to_string(day));
  }
  void DailyQuest(int idx, int target) {
    auto row = std::make_shared<Kestovar::QuestDailyData>();
    row->idx(idx);
    row->quest_value(target);
    AddRow<Kestovar::QuestDaily>(row, std::to_string(idx));
  }
  void Drawn(int idx, int progress, bool received) {
    auto entry = std::make_shared<DailyQuestValueData>();
    entry->prop.Value(engine::BigInteger(progress));
    entry->receive = received;
    mode().QuestData()->DailyQuestValue[idx] = entry;
  }
  void FarmOrder(int order, int cost, int era) {
    auto row = std::make_shared<Kestovar::FarmData>();
    row->order(order);
    row->cost_value(cost);
    row->era_gourp(era);
    AddRow<Kestovar::Farm>(row, std::to_string(order));
  }
  // level is the level to be reached, so a farm at level 3 looks for row 4.
  void FarmLevel(int level, int cost, int era) {
    auto row = std::make_shared<Kestovar::FarmUpgradeData>();
    row->level(level);
    row->cost_value(cost);
    row->era_gourp(era);
    AddRow<Kestovar::FarmUpgrade>(row, std::to_string(level));
  }
  // The defaults describe a free unit without an era condition. horizontal is how many positions
  // at the start of a line need no earlier unit, and maxLevel is the upgrade level the unit allows
  // once researched.
  std::shared_ptr<Kestovar::BarracksUnitData> Unit(int idx, int line, int openEra = 0, long long openCost = 0,
                                                   int horizontal = 1, int maxLevel = 10) {
    auto row = std::make_shared<Kestovar::BarracksUnitData>();
    row->idx(idx);
    row->barracks_idx(line);
    row->open_era_idx(openEra);
    row->open_cost(engine::BigInteger(openCost));
    row->unit_horizontal(horizontal);
    row->barracks_upgrade_max_level(maxLevel);
    return AddRow<Kestovar::BarracksUnit>(row, std::to_string(idx));
  }
};

// ---------------------------------------------------------------- attendance

TEST_F(RedDotTest, AttendanceNeedsTheEraTutorialFirst) {
  MonthlyDay(1);
  // Day 1 is reached and not collected, so the tutorial is the one condition left that can hold
  // the dot back.
  attendance().attCount = 1;
  EXPECT_FALSE(ProjectUtility::HasAttendanceGetable());
  ClearTutorial("4");
  EXPECT_TRUE(ProjectUtility::HasAttendanceGetable());
}

TEST_F(RedDotTest, AttendanceCountsOnlyReachedDaysNotYetCollected) {
  ClearTutorial("4");
  for (int day : {1, 3}) MonthlyDay(day);
  for (int day : {1, 2, 3}) DailyDay(day);
  struct Case {
    int attCount;
    std::vector<int> collectedDays, collectedMilestones;
    bool expected;
  };
  const Case cases[] = {
      {0, {}, {}, false},               // nothing reached yet
      {2, {1, 2}, {1}, false},          // all reached rewards taken; milestone 3 not reached
      {2, {1}, {1}, true},              // day 2 open
      {3, {1, 2, 3}, {1}, true},        // milestone 3 open
      {3, {1, 2, 3}, {1, 3}, false},    // everything taken
      {3, {1, 2, 3}, {3}, true},        // milestone 1 still open
      // Each list answers for its own table: a day taken does not cover the milestone of that day.
      {1, {1}, {}, true},
  };
  for (const auto& c : cases) {
    attendance().attCount = c.attCount;
    // Both lists are replaced in full, so nothing collected in an earlier case carries over. The
    // day list answers for the daily table and the week list for the monthly one.
    attendance().attRewardDayList = c.collectedDays;
    attendance().attRewardWeekList = c.collectedMilestones;
    EXPECT_EQ(ProjectUtility::HasAttendanceGetable(), c.expected) << "attCount " << c.attCount;
  }
}

TEST_F(RedDotTest, AttendanceFollowsTheRecordedCollections) {
  ClearTutorial("4");
  DailyDay(1);
  attendance().attCount = 1;
  EXPECT_TRUE(ProjectUtility::HasAttendanceGetable());
  // The only attendance row is a daily one, so the dot goes out only if this call records day 1
  // where the daily check looks.
  attendance().SetRewarded(1, true);
  EXPECT_FALSE(ProjectUtility::HasAttendanceGetable());
}

// ---------------------------------------------------------------- daily quests

TEST_F(RedDotTest, DailyQuestNeedsAReachedTargetNotYetReceived) {
  DailyQuest(1, 10);
  struct Case {
    int progress;
    bool received;
    bool expected;
  };
  // The target of 10 is inclusive: 9 is too little, 10 and 25 are enough, and a received reward
  // stays out even at 10.
  const Case cases[] = {{9, false, false}, {10, false, true}, {25, false, true}, {10, true, false}};
  for (const auto& c : cases) {
    Drawn(1, c.progress, c.received);
    EXPECT_EQ(ProjectUtility::HasGetableDailyQuest(), c.expected) << c.progress << " received " << c.received;
  }
}

TEST_F(RedDotTest, DailyQuestWithoutItsRowCountsAsNothing) {
  DailyQuest(1, 10);
  Drawn(7, 1000, false);  // no QuestDaily row 7
  EXPECT_FALSE(ProjectUtility::HasGetableDailyQuest());
  Drawn(1, 10, false);
  // Entry 7 is still present, so an entry without a row must not hide the finished quest 1.
  EXPECT_TRUE(ProjectUtility::HasGetableDailyQuest());
}

// ---------------------------------------------------------------- farm

TEST_F(RedDotTest, FarmOffersTheNextHireOrTheNextLevel) {
  stage().FarmState->NextOrder = 2;
  // NextOrder names the hire row directly, while Level is the present level and leads to row 4. At
  // 99 material in era 2 the hire is 1 short, and the level is affordable but wants era 3.
  stage().FarmState->Level = 3;
  FarmOrder(2, 100, 2);
  FarmLevel(4, 50, 3);
  struct Case {
    int material, era;
    bool expected;
  };
  const Case cases[] = {
      {99, 2, false},   // short of the hire, era short of the level
      {100, 1, false},  // hire affordable but era too low
      {100, 2, true},   // hire
      {50, 3, true},    // level only
      {49, 9, false},   // neither affordable
  };
  for (const auto& c : cases) {
    mode().Material().Value(c.material);
    Era(c.era);
    EXPECT_EQ(ProjectUtility::HasFarmNoti(), c.expected) << c.material << " era " << c.era;
  }
}

TEST_F(RedDotTest, FarmAtItsLastHireAndLevelShowsNothing) {
  stage().FarmState->NextOrder = 5;  // no row
  stage().FarmState->Level = 4;      // no row 5
  // Both rows cost nothing and ask for no era, so the dot would light if the farm fell back to a
  // row other than its next one.
  FarmOrder(2, 0, 0);
  FarmLevel(4, 0, 0);
  mode().Material().Value(1000000);
  EXPECT_FALSE(ProjectUtility::HasFarmNoti());
}

TEST_F(RedDotTest, FarmIsQuietWhileTheFirstTutorialRuns) {
  // A free next level without an era condition, so the tutorial key decides the answers below.
  FarmLevel(stage().FarmState->Level + 1, 0, 0);
  EXPECT_TRUE(ProjectUtility::HasFarmNoti());
  tutorial->active = "1";
  EXPECT_FALSE(ProjectUtility::HasFarmNoti());
  tutorial->active = "2";  // another tutorial does not mute it
  EXPECT_TRUE(ProjectUtility::HasFarmNoti());
}

// ---------------------------------------------------------------- research

TEST_F(RedDotTest, ResearchNeedsEraMoneyAndAFreePosition) {
  Era(3);
  // Money of 500 and era 3 are inclusive limits: a unit asking for exactly these is offered, while
  // a cost of 501 or an era of 4 is not.
  mode().Money().Value(engine::BigInteger(500));
  struct Case {
    const char* what;
    int openEra;
    long long openCost;
    int horizontal;
    bool researched, prevResearched;
    bool expected;
  };
  // Unit 103: position 3 in its line.
  const Case cases[] = {
      {"affordable, first columns free", 3, 500, 3, false, false, true},
      {"already researched", 1, 0, 9, true, true, false},
      {"era too low", 4, 0, 9, false, true, false},
      {"too expensive", 1, 501, 9, false, true, false},
      {"behind an unresearched unit", 1, 0, 2, false, false, false},
      {"behind a researched unit", 1, 0, 2, false, true, true},
      {"no price asked", 1, -1, 9, false, false, true},
  };
  for (const auto& c : cases) {
    // Rows added by Unit would stay for the next case, so a fresh table set is installed both in
    // the fixture and as the global instance; the two have to be the same object.
    tables = std::make_shared<Kestovar::Tables>();
    Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(tables);
    upgrades().researchDict.Clear();
    // Position 3 is free when horizontal is 3 or more. At 2 it needs the unit just before it, 102,
    // to be researched.
    Unit(103, 1, c.openEra, c.openCost, c.horizontal);
    if (c.researched) Research(103);
    if (c.prevResearched) Research(102);
    EXPECT_EQ(ProjectUtility::HasResearchableUnit(), c.expected) << c.what;
  }
}

TEST_F(RedDotTest, ResearchWithNoMoneyAcceptsAFreeUnitOnly) {
  mode().Money().Value(engine::BigInteger(0));
  Unit(201, 2, 0, 10);
  EXPECT_FALSE(ProjectUtility::HasResearchableUnit());
  // Unit 201 is still there and too expensive, so the answer can turn true through 202 alone. Its
  // cost of -1 passes with no money, and position 2 lies within its 2 free columns.
  Unit(202, 2, 0, -1, 2);
  EXPECT_TRUE(ProjectUtility::HasResearchableUnit());
}

// ---------------------------------------------------------------- upgrade limit

TEST_F(RedDotTest, UpgradeLimitFollowsTheResearchedUnitsOfTheLine) {
  Unit(101, 1, 0, 0, 1, 10);
  Unit(102, 1, 0, 0, 1, 20);
  Unit(201, 2, 0, 0, 1, 50);
  // The limit of a line comes from its researched units, and a level equal to the limit already
  // counts as limited: level 9 of 10 may go on, level 10 may not.
  Research(101);
  Research(201);
  struct Case {
    int prop, lv;
    bool expected;
  };
  const Case cases[] = {
      {1, 9, false},   // 101 allows 10
      {1, 10, true},   // 102 would allow 20 but is not researched
      {2, 49, false},
      {2, 50, true},
      {3, 0, true},    // a line without rows
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProjectUtility::IsUpgradeLimit(c.prop, c.lv), c.expected) << c.prop << "/" << c.lv;
  }
  Research(102);
  EXPECT_FALSE(ProjectUtility::IsUpgradeLimit(1, 10));
}

// ---------------------------------------------------------------- hero runes

class RuneRedDotTest : public RedDotTest {
 protected:
  // A price row is found by the level to be reached: level 0 uses row 1, level 1 uses row 2, and
  // level 2 finds no row and counts as maxed. Both rows carry the same prices, so a price depends
  // on grade and slot, not on level.
  RuneRedDotTest() {
    // Prices of the next skill level, per grade column: b = 10 + slot, a = 20 + slot, s = 30 + slot.
    for (int level : {1, 2}) {
      auto row = std::make_shared<Kestovar::HeroSkillUpgradeData>();
      row->level(level);
      row->b_need_currency_value_skill_1(10);
      row->b_need_currency_value_skill_2(11);
      row->b_need_currency_value_skill_3(12);
      row->a_need_currency_value_skill_1(20);
      row->a_need_currency_value_skill_2(21);
      row->a_need_currency_value_skill_3(22);
      row->s_need_currency_value_skill_1(30);
      row->s_need_currency_value_skill_2(31);
      row->s_need_currency_value_skill_3(32);
      row->s_need_currency_value_skill_4(33);
      row->s_need_currency_value_skill_5(34);
      AddRow<Kestovar::HeroSkillUpgrade>(row, std::to_string(level));
    }
  }
  void Skill(int idx, int prerequisite = -1) {
    auto row = std::make_shared<Kestovar::HeroSkillData>();
    row->idx(idx);
    row->unlock_need_skill_idx(prerequisite);
    AddRow<Kestovar::HeroSkill>(row, std::to_string(idx));
  }
  void HeroRow(int idx, int grade, std::vector<int32_t> skills) {
    auto row = std::make_shared<Kestovar::HeroBasicData>();
    row->idx(idx);
    row->grade(grade);
    row->hero_skill_idx(std::move(skills));
    AddRow<Kestovar::HeroBasic>(row, std::to_string(idx));
  }
  // levels follows the skill list of the hero row from slot 0. A locked hero has a record but does
  // not count as owned.
  std::shared_ptr<HeroData> Owned(int idx, bool locked, std::vector<int> levels) {
    auto hero = std::make_shared<HeroData>(idx, 1, 0, 0, 0, locked, HeroData::TierList{}, HeroData::TierList{},
                                           HeroData::TierList{}, levels, std::vector<bool>{});
    stage().HeroState[idx] = hero;
    return hero;
  }
  void Runes(int value) { user().Rune.Value(engine::BigInteger(value)); }
};

TEST_F(RuneRedDotTest, PriceColumnFollowsGradeAndSlot) {
  for (int s = 1; s <= 5; ++s) Skill(s);
  struct Case {
    int grade;
    int slots;
    int cheapest;
  };
  // Every slot but the last is at level 2 (no price row for level 3), so only the last slot is
  // offered and its own column prices it.
  const Case cases[] = {{1, 1, 10}, {1, 3, 12}, {2, 2, 21}, {2, 3, 22}, {3, 5, 34}, {4, 4, 33}};
  for (const auto& c : cases) {
    stage().HeroState.clear();
    std::vector<int32_t> skills;
    std::vector<int> levels;
    for (int i = 0; i < c.slots; ++i) {
      skills.push_back(i + 1);
      levels.push_back(i + 1 < c.slots ? 2 : 0);
    }
    // Hero rows stay in the table between cases, so grade and slot count form a new idx, such as
    // 123 for grade 2 with 3 slots.
    const int hid = 100 + c.grade * 10 + c.slots;
    HeroRow(hid, c.grade, skills);
    Owned(hid, false, levels);
    Runes(c.cheapest - 1);
    EXPECT_FALSE(ProjectUtility::CanRuneUpgrade()) << "grade " << c.grade << " slots " << c.slots;
    Runes(c.cheapest);
    EXPECT_TRUE(ProjectUtility::CanRuneUpgrade()) << "grade " << c.grade << " slots " << c.slots;
  }
}

TEST_F(RuneRedDotTest, LockedHeroesAndMaxedSkillsOfferNothing) {
  Skill(1);
  HeroRow(1001, 1, {1});
  HeroRow(1002, 1, {1});
  Runes(1000);
  Owned(1001, true, {0});  // not owned yet
  // 1000 runes would cover the price of 10, so the lock is what stops the offer.
  EXPECT_FALSE(ProjectUtility::CanRuneUpgrade());
  Owned(1002, false, {2});  // next level 3 has no price row
  EXPECT_FALSE(ProjectUtility::CanRuneUpgrade());
  Owned(1002, false, {1});
  EXPECT_TRUE(ProjectUtility::CanRuneUpgrade());
}

TEST_F(RuneRedDotTest, SlotWithoutAPriceColumnIsNotOffered) {
  for (int s = 1; s <= 4; ++s) Skill(s);
  // A grade-1 hero has price columns for three slots; the fourth is never priced.
  HeroRow(1001, 1, {1, 2, 3, 4});
  // Slots 0 to 2 are maxed, so the answer depends on the fourth alone, which would be offered at
  // level 0 if it had a price.
  Owned(1001, false, {2, 2, 2, 0});
  Runes(1000000);
  EXPECT_FALSE(ProjectUtility::CanRuneUpgrade());
}

TEST_F(RuneRedDotTest, SkillBehindAPrerequisiteCountsOnceUnlocked) {
  Skill(1);
  Skill(2, 1);  // needs skill 1
  HeroRow(1001, 1, {1, 2});
  auto hero = Owned(1001, false, {2, 0});  // slot 0 maxed
  Runes(1000);
  EXPECT_FALSE(ProjectUtility::CanRuneUpgrade());  // its gem unlock is not a rune offer
  hero->SkillUnlock(1);
  // Slot 1 holds skill 2. Rows 1 and 2 price it alike, so it costs 11 whether the unlock leaves it
  // at level 0 or 1.
  EXPECT_TRUE(ProjectUtility::CanRuneUpgrade());
  Runes(10);  // slot 1 costs 11 for grade 1
  EXPECT_FALSE(ProjectUtility::CanRuneUpgrade());
}

TEST_F(RuneRedDotTest, HeroWithoutARowOrMissingSkillRowsIsSkipped) {
  Skill(1);
  HeroRow(1002, 1, {99, 1});  // skill 99 has no row
  Owned(1001, false, {0});    // no HeroBasic row
  Runes(10);
  EXPECT_FALSE(ProjectUtility::CanRuneUpgrade());
  // The missing skill 99 in slot 0 must not stop the search from reaching skill 1 in slot 1. Hero
  // 1001 is still present and has to be passed over as well.
  Owned(1002, false, {0, 0});
  Runes(11);  // slot 1 of grade 1
  EXPECT_TRUE(ProjectUtility::CanRuneUpgrade());
}

}  // namespace
