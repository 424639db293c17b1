/*
 * Checks hero recovery time, skill stat values and skill descriptions computed by ProjectUtility.
 * The fixture builds small HeroBasic, HeroSkill and Localize tables and puts HeroData records into
 * the stage state. A stat value needs both the hero's row and its record, so tests leave out one
 * side to see the fallback. Recovery ends are stored as ticks and read back as seconds left on the
 * TimeSystem clock.
 */
#include <gtest/gtest.h>

#include "core/ProjectUtility.h"
#include "data/player/HeroData.h"
#include "data/player/TimeSystem.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroSkill.h"
#include "data/tables/Localize.h"
#include "data/tables/generated/AbilityData.h"
#include "tests/support/PlayerFixture.h"

namespace {

class HeroHelperTest : public PlayerFixture {
 protected:
  // Replaces a record already stored for idx. Entries of skillLevels follow the slots from 0, and
  // recoveryTicks is the moment recovery ends, with 0 for a hero that is not recovering.
  std::shared_ptr<HeroData> Owned(int idx, std::vector<int> skillLevels = {}, int64_t recoveryTicks = 0) {
    auto hero = std::make_shared<HeroData>(idx, 1, 0, recoveryTicks, 0, false, HeroData::TierList{},
                                           HeroData::TierList{}, HeroData::TierList{}, skillLevels,
                                           std::vector<bool>{});
    stage().HeroState[idx] = hero;
    return hero;
  }
  void HeroRow(int idx, std::vector<int32_t> skills) {
    auto row = std::make_shared<Kestovar::HeroBasicData>();
    row->idx(idx);
    row->grade(1);
    row->hero_skill_idx(std::move(skills));
    AddRow<Kestovar::HeroBasic>(row, std::to_string(idx));
  }
  // order counts slots from 1, and upgradeValue is in thousandths per level, so 250 means 0.25.
  void Skill(int idx, int type, int order, int upgradeValue) {
    auto row = std::make_shared<Kestovar::HeroSkillData>();
    row->idx(idx);
    row->skill_type(type);
    row->order(order);
    row->upgrade_value(upgradeValue);
    AddRow<Kestovar::HeroSkill>(row, std::to_string(idx));
  }
  // Both languages get the same text, so the result does not depend on which of them is selected.
  void Text(const std::string& key, const std::string& text) {
    auto row = std::make_shared<Kestovar::LocalizeData>();
    row->idx(key);
    row->ko(text);
    row->en(text);
    AddRow<Kestovar::Localize>(row, key);
  }
  static int64_t TicksIn(double seconds) { return TimeSystem::GetCurTime().AddSeconds(seconds).Ticks(); }
};

// ---------------------------------------------------------------- recovery

TEST_F(HeroHelperTest, RecoveryTimeIsTheLatestEndAmongRecoveringHeroes) {
  for (int hid : {1001, 1002, 1003, 1004}) HeroRow(hid, {});
  EXPECT_EQ(ProjectUtility::GetHighRecoveryTime(), -1);
  Owned(1001);  // whole
  EXPECT_EQ(ProjectUtility::GetHighRecoveryTime(), -1);
  Owned(1002, {}, TicksIn(30.25));
  Owned(1003, {}, TicksIn(90.5));
  Owned(1004, {}, TicksIn(45));
  for (int hid : {1002, 1003, 1004}) stage().GetHero(hid)->SetRecoveryNow(true);
  // The largest of 30.25, 90.5 and 45 wins, from neither the first nor the last hero. The
  // tolerance of a microsecond needs TimeSystem to stand still between TicksIn and this call.
  EXPECT_NEAR(ProjectUtility::GetHighRecoveryTime(), 90.5, 1e-6);
}

TEST_F(HeroHelperTest, RecoveryTimeIgnoresHeroesNoLongerRecovering) {
  for (int hid : {1001, 1002}) HeroRow(hid, {});
  auto late = Owned(1001, {}, TicksIn(600));
  auto early = Owned(1002, {}, TicksIn(12));
  late->SetRecoveryNow(false);  // healed with a potion: its old end time no longer counts
  early->SetRecoveryNow(true);
  // The 600 seconds of the other hero must not show, so the recovering flag has to be respected
  // when the maximum is taken.
  EXPECT_NEAR(ProjectUtility::GetHighRecoveryTime(), 12, 1e-6);
  early->SetRecoveryNow(false);
  EXPECT_EQ(ProjectUtility::GetHighRecoveryTime(), -1);
}

// ---------------------------------------------------------------- skill stat values

TEST_F(HeroHelperTest, SkillStatValueIsTheFirstMatchingSkillTimesItsSlotLevel) {
  // Skills listed out of slot order: 12 sits first in the list but is slot 3.
  Skill(11, 5, 1, 250);
  Skill(12, 7, 3, 1500);
  Skill(13, 7, 2, 4000);  // same type, later in the list: never read
  Skill(14, 9, 4, 100);
  HeroRow(1001, {12, 11, 13, 14});
  // Levels are found by order, not by list position: skill 12 has order 3, so it takes the third
  // level, 3, and gives 1.5 * 3 = 4.5. By position it would take 2 and give 3.
  Owned(1001, {2, 6, 3, 0});
  struct Case {
    int skillType;
    float expected;
  };
  const Case cases[] = {
      {7, 1.5f * 3},  // skill 12: slot 3 (order 3) is at level 3
      {5, 0.25f * 2},
      {9, 0},          // level 0
      {42, 0},         // no such skill
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ProjectUtility::GetSkillStatValue(1001, c.skillType), c.expected, 1e-5) << c.skillType;
  }
}

TEST_F(HeroHelperTest, SkillStatValueWithoutRowOrRecordIsZero) {
  Skill(11, 5, 1, 250);
  HeroRow(1001, {99, 11});  // skill 99 has no row and is passed over
  EXPECT_EQ(ProjectUtility::GetSkillStatValue(1001, 5), 0);  // not owned
  Owned(1001, {4});
  // 250 / 1000 * level 4 = 1.0; skill 99, earlier in the list, must not end the search.
  EXPECT_NEAR(ProjectUtility::GetSkillStatValue(1001, 5), 1.0f, 1e-5);
  Owned(2002, {4});  // owned but no HeroBasic row
  EXPECT_EQ(ProjectUtility::GetSkillStatValue(2002, 5), 0);
}

// ---------------------------------------------------------------- skill descriptions

TEST_F(HeroHelperTest, SkillDescriptionFillsInByItsKey) {
  // The expected texts come from these four numbers: target_value * attack_value = 3 * 50 = 150,
  // value_1 / 1000 = 0.25 and value_2 / 1000 = 1.5. The key decides which of them fill the
  // placeholders.
  Kestovar::AbilityData ability;
  ability.target_value(3);
  ability.attack_value(50);
  ability.value_1(250);
  ability.value_2(1500);
  struct Case {
    const char* key;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"str_ability_desc_101", "{0}|{1}", "150|0.25"},
      {"str_ability_desc_201", "{0}|{1}", "150|0.25"},
      {"str_ability_desc_301", "{0}|{1}", "150|0.25"},
      {"str_ability_desc_601", "{0}|{1}", "150|0.25"},
      {"str_ability_desc_801", "{0}|{1}", "150|0.25"},
      {"str_ability_desc_1001", "{0}|{1}", "150|0.25"},
      {"str_ability_desc_2001", "{0}|{1}", "150|0.25"},
      {"str_ability_desc_701", "{0}|{1}", "0.25|1.5"},
      {"str_ability_desc_10001", "{0}!", "150!"},
      {"str_ability_desc_10002", "{0}!", "150!"},
      {"str_ability_desc_401", "{0}|{1}", "{0}|{1}"},  // not a described key: the text as it stands
  };
  for (const auto& c : cases) Text(c.key, c.text);
  for (const auto& c : cases) {
    ability.desc(c.key);
    EXPECT_EQ(ProjectUtility::GetHeroSkillDesc(ability), c.expected) << c.key;
  }
}

TEST_F(HeroHelperTest, SkillDescriptionWithABrokenTextShowsItUnformatted) {
  Kestovar::AbilityData ability;
  ability.target_value(2);
  ability.attack_value(10);
  Text("str_ability_desc_10001", "{0} and {1}");  // asks for an argument it is not given
  ability.desc("str_ability_desc_10001");
  EXPECT_EQ(ProjectUtility::GetHeroSkillDesc(ability), "{0} and {1}");
  // Falling back to the raw text is a handled case and must not log an error.
  EXPECT_EQ(log.Errors(), 0);
  ability.desc("str_ability_desc_101");  // no Localize row
  EXPECT_EQ(ProjectUtility::GetHeroSkillDesc(ability), "empty!!str_ability_desc_101");
}

}  // namespace
