/*
 * Checks what a hero's skill levels cost, how much of that a reset refunds, and what the reset
 * itself costs in gems. The fixture fills a price table in which level and column can be read off
 * each number, then builds heroes with chosen skill levels. The first tests call the price
 * functions directly; the later ones drive the popup with the same heroes and compare gems, runes,
 * levels and combat power before and after. The expected refunds are computed separately by a
 * closed formula, so they do not lean on the code under test.
 */
#include <gtest/gtest.h>

#include "core/Utility.h"
#include "data/player/PlayerContext.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroSkill.h"
#include "data/tables/HeroSkillUpgrade.h"
#include "engine/ui/Button.h"
#include "heroes_shop/HeroSkillPrice.h"
#include "heroes_shop/PopupHeroSkillReset.h"
#include "heroes_shop/PopupInsufficient.h"
#include "tests/heroes_shop/ShopScreensFixture.h"
#include "ui/popups/PopupGetRewardInfo.h"

namespace {

class HeroSkillResetTest : public ShopScreensFixture {
 protected:
  HeroSkillResetTest() {
    // The gem price runs from 50 to 500. The three rune maxima are the scale a refund is measured
    // against, one for each grade, doubling from 1000 to 4000.
    Define("skill_reset_gem_min_value", 50);
    Define("skill_reset_gem_max_value", 500);
    Define("b_grade_skill_rune_max_value", 1000);
    Define("a_grade_skill_rune_max_value", 2000);
    Define("s_grade_skill_rune_max_value", 4000);
    Text("str_skill_reset_popup_desc", "Reset {0}?");
    // Each column of each level has its own price, so a sum over the wrong column shows.
    for (int level = 1; level <= 4; ++level) {
      auto row = std::make_shared<Kestovar::HeroSkillUpgradeData>();
      row->level(level);
      // The hundreds, thousands or ten-thousands give the level and the last digit the column: 203
      // is level 2, column 3 of the b prices, and 20005 is level 2, column 5 of the s prices.
      row->b_need_currency_value_skill_1(100 * level + 1);
      row->b_need_currency_value_skill_2(100 * level + 2);
      row->b_need_currency_value_skill_3(100 * level + 3);
      row->a_need_currency_value_skill_1(1000 * level + 1);
      row->a_need_currency_value_skill_2(1000 * level + 2);
      row->a_need_currency_value_skill_3(1000 * level + 3);
      row->s_need_currency_value_skill_1(10000 * level + 1);
      row->s_need_currency_value_skill_2(10000 * level + 2);
      row->s_need_currency_value_skill_3(10000 * level + 3);
      row->s_need_currency_value_skill_4(10000 * level + 4);
      row->s_need_currency_value_skill_5(10000 * level + 5);
      AddRow<Kestovar::HeroSkillUpgrade>(row, std::to_string(level));
    }
  }
  // A hero of the grade with one skill per level given (skill i has order i + 1, add_sp 10 + i), its
  // record at those levels.
  HeroData& Hero(int hid, int grade, const std::vector<int>& levels) {
    // The table row comes first, because the skill ids are written into it further down, before
    // the player's record is created.
    HeroRow(hid, grade);
    std::vector<int32_t> skillIdx;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
      auto skill = std::make_shared<Kestovar::HeroSkillData>();
      // Ids are hid * 10 + i, so hero 1 uses 10 to 12 and hero 2 uses 20 to 24. More than ten
      // skills on one hero would run into the ids of the next.
      skill->idx(hid * 10 + i);
      skill->order(i + 1);
      skill->add_sp(10 + i);
      AddRow<Kestovar::HeroSkill>(skill, std::to_string(hid * 10 + i));
      skillIdx.push_back(hid * 10 + i);
    }
    auto row = Kestovar::PlayerContext::Table<Kestovar::HeroBasic>()->GetData(hid);
    row->hero_skill_idx(skillIdx);
    auto record = OwnedHero(hid, 1, 0);
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
      // Each skill is unlocked even when its level is 0, so a reset can be checked for keeping
      // unlocks. The second argument of the level-up equals the skill's add_sp; the two must
      // agree, or a reset would take off a different amount of combat power than was put on.
      record->SkillUnlock(i);
      for (int l = 0; l < levels[i]; ++l) record->SkillLevelUp(i, 10 + i);
    }
    return *record;
  }
  // Going through double is exact for the small sums used here.
  long long Runes() { return static_cast<long long>(user().Rune.Value().ToDouble()); }
  // Sum of base + step * level over levels 1..n.
  static long long Sum(long long step, long long base, int n) { return step * n * (n + 1) / 2 + base * n; }
};

TEST_F(HeroSkillResetTest, ALevelUpAndTheRefundReadTheSameColumn) {
  struct Case {
    int grade, order;
    long long expected;  // the price of level 2
  };
  // Grades 1 and 2 have three columns, so orders 4 and 5 read the third one: grade 2, order 5
  // costs 2003. Grade 3 has a column for each of the five orders. Grades 0 and 4, outside the
  // known range, fall back to the b prices.
  const Case cases[] = {
      {1, 1, 201},   {1, 2, 202},   {1, 3, 203},  {1, 4, 203},  {1, 5, 203},
      {2, 1, 2001},  {2, 3, 2003},  {2, 4, 2003}, {2, 5, 2003}, {3, 1, 20001},
      {3, 4, 20004}, {3, 5, 20005}, {0, 1, 201},  {4, 2, 202},  {4, 5, 203},
  };
  auto row = Kestovar::PlayerContext::Table<Kestovar::HeroSkillUpgrade>()->GetData(2);
  for (const Case& c : cases) {
    EXPECT_EQ(HeroSkillPrice::Column(*row, c.grade, c.order), c.expected) << c.grade << " " << c.order;
    // The amount spent up to level 2 is level 1 plus level 2 from the same column, for instance
    // 101 + 201 = 302 for grade 1, order 1.
    EXPECT_EQ(
        HeroSkillPrice::SpentUpTo(c.grade, c.order, 2),
        engine::BigInteger(
            HeroSkillPrice::Column(*Kestovar::PlayerContext::Table<Kestovar::HeroSkillUpgrade>()->GetData(1),
                                   c.grade, c.order) +
            c.expected))
        << c.grade << " " << c.order;
  }
}

TEST_F(HeroSkillResetTest, TheRefundSumsWhatEachSkillsLevelsCost) {
  // Skill 1 at level 2 cost 101 + 201 = 302, skill 3 at level 3 cost 103 + 203 + 303 = 609, and
  // the unlocked skill at level 0 adds nothing: 911 in total.
  HeroData& normal = Hero(1, 1, {2, 0, 3});
  EXPECT_EQ(
      HeroSkillPrice::Refund(*Kestovar::PlayerContext::Table<Kestovar::HeroBasic>()->GetData(1), normal),
      engine::BigInteger(Sum(100, 1, 2) + Sum(100, 3, 3)));
  // The fourth and fifth skills of a grade-2 hero were bought from the third column: they come back.
  HeroData& rare = Hero(2, 2, {0, 0, 0, 1, 2});
  // 1003 for the fourth skill's single level and 1003 + 2003 = 3006 for the fifth's two give 4009.
  EXPECT_EQ(HeroSkillPrice::Refund(*Kestovar::PlayerContext::Table<Kestovar::HeroBasic>()->GetData(2), rare),
            engine::BigInteger(Sum(1000, 3, 1) + Sum(1000, 3, 2)));
}

TEST_F(HeroSkillResetTest, TheGemPriceIsTheRefundsShareOfTheScaleAndNeverBelowTheBottom) {
  struct Case {
    long long refund;
    int grade, expected;
  };
  // The price is refund / scale * 500, rounded half to even and then raised to at least 50. A
  // refund of 1000 is the whole scale for grade 1 but half of it for grade 2, hence 500 against
  // 250.
  const Case cases[] = {
      {1, 1, 50},                                     // a tiny refund costs the bottom price
      {1000, 1, 500},                                 // the whole scale the top price
      {1000, 2, 250}, {2000, 3, 250}, {201, 1, 100},  // 100.5 rounds to the even 100
      {203, 1, 102},                                  // 101.5 rounds to the even 102
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PopupHeroSkillReset::GemPrice(engine::BigInteger(c.refund), c.grade, 50, 500), c.expected)
        << c.refund << " " << c.grade;
  }
}

TEST_F(HeroSkillResetTest, AResetTakesTheGemsReturnsTheRunesAtOnceAndKeepsTheUnlocks) {
  HeroData& hero = Hero(1, 1, {2, 0, 3});
  // Taken with the skill levels already in it, so that the reset's deduction can be measured.
  const int spBefore = hero.HeroSp;
  const long long refund = Sum(100, 1, 2) + Sum(100, 3, 3);
  Gems(1000);
  int resets = 0;
  PopupHeroSkillReset& popup =
      Open<PopupHeroSkillReset>([&](PopupHeroSkillReset& p) { p.Init(1, [&] { ++resets; }); });
  EXPECT_EQ(TextOf(popup.descText), "Reset Hero 1?");
  EXPECT_EQ(TextOf(popup.runeCountText), "x" + std::to_string(refund));
  // A refund of 911 on a scale of 1000 lies near 455 gems. The expected price is taken from
  // GemPrice, whose rounding has its own test above; here it matters that the text, the payment
  // and the log agree on it.
  const int price = PopupHeroSkillReset::GemPrice(engine::BigInteger(refund), 1, 50, 500);
  EXPECT_EQ(TextOf(popup.gemPriceText), std::to_string(price));

  // Goes through the button's own event, so the wiring from button to handler is covered too.
  popup.resetBtn->onClick.Invoke();
  // Gems, runes and levels changed together, before the reward list has even loaded.
  EXPECT_EQ(Gems(), 1000 - price);
  EXPECT_EQ(Runes(), refund);
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(hero.SkillLevelList[slot], 0) << slot;
  for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(hero.GetSkillUnlock(slot)) << slot;
  // Two levels at 10 and three levels at 12 come off again, 56 in all.
  EXPECT_EQ(hero.HeroSp, spBefore - 2 * 10 - 3 * 12);
  EXPECT_EQ(resets, 1);
  const auto* log = LastEvent("m_use_gem");
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->Param("puchase_idx"), "31");
  EXPECT_EQ(log->Param("use_gem_count"), std::to_string(price));
  // The list shows the refund without granting it a second time.
  ASSERT_TRUE(h.StepUntil([&] { return Shown<Kestovar::PopupGetRewardInfo>() != nullptr; }, 3));
  // The extra second gives the open list time to add the runes again if it were going to, before
  // the balance is compared.
  h.StepSeconds(1);
  EXPECT_EQ(Runes(), refund);
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupHeroSkillReset>() == nullptr; }, 3));

  // Nothing left to refund: the button does nothing.
  popup.Init(1, [&] { ++resets; });
  // With all levels at 0 the refund is zero, so no gems may go, although the bottom price of 50
  // would apply to even a tiny refund.
  popup.OnClickReset();
  EXPECT_EQ(Gems(), 1000 - price);
  EXPECT_EQ(resets, 1);
}

TEST_F(HeroSkillResetTest, TooFewGemsOpensTheShortfallAndChangesNothing) {
  // Two levels of the first skill refund 302 runes, which prices the reset at 151 gems, far above
  // the 10 in hand. An empty callback is passed, as no reset is expected.
  HeroData& hero = Hero(1, 1, {2});
  Gems(10);
  PopupHeroSkillReset& popup = Open<PopupHeroSkillReset>([](PopupHeroSkillReset& p) { p.Init(1, {}); });
  popup.OnClickReset();
  EXPECT_EQ(Gems(), 10);
  EXPECT_EQ(Runes(), 0);
  EXPECT_EQ(hero.SkillLevelList[0], 2);
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupInsufficient>() != nullptr; }, 3));
}

TEST_F(HeroSkillResetTest, AHeroWithoutRowOrRecordHidesThePopup) {
  // The hero has a table row but no record in the player's data. The popup must close by itself
  // and leave its price at 0.
  HeroRow(5, 1);
  PopupHeroSkillReset& popup = Open<PopupHeroSkillReset>([](PopupHeroSkillReset& p) { p.Init(5, {}); });
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupHeroSkillReset>() == nullptr; }, 3));
  EXPECT_EQ(popup.price, 0);
}

}  // namespace
