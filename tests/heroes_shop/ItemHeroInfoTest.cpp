/*
 * Checks the hero info panel against one owned hero, comparing its labels with the hero's own
 * stats passed through the game's formatting helpers. The fixture writes texts, defines and table
 * rows first, then creates the hero and builds the panel, and each test calls Init(1) to bind the
 * two. Recovery is set before Init, and time is then stepped to watch the bar and its countdown.
 */
#include <gtest/gtest.h>

#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/PlayerContext.h"
#include "data/player/TimeSystem.h"
#include "data/tables/HeroBasic.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "heroes_shop/ItemHeroInfo.h"
#include "tests/heroes_shop/ShopScreensFixture.h"

namespace {

using Kestovar::Utility;

class ItemHeroInfoTest : public ShopScreensFixture {
 protected:
  ItemHeroInfoTest() {
    Text("str_max", "MAX");
    Define("damage_decre", 5);
    Define("hero_hp_recovery_defult_time", 600);
    HeroRow(1, 2);
    auto row = Kestovar::PlayerContext::Table<Kestovar::HeroBasic>()->GetData(1);
    row->atk(120);
    row->hp(1000);
    row->ability_idx(-1);
    // Thousandths: 1500 is shown as 1.5.
    row->hero_info_atk_speed(1500);
    // Created after the row is filled, so stats taken from it already see attack 120 and health
    // 1000.
    hero = OwnedHero(1, 1, 0);
    {
      engine::ConstructionScope scope;
      info = &ItemHeroInfo::Build(*uiRoot, "Info", {0, 0});
    }
  }
  std::shared_ptr<HeroData> hero;
  ItemHeroInfo* info = nullptr;
};

TEST_F(ItemHeroInfoTest, ThePanelShowsTheHerosStatsAndFollowsItsLevel) {
  info->Init(1);
  EXPECT_EQ(TextOf(info->nameText), "Hero 1");
  EXPECT_EQ(TextOf(info->levelText), "1");
  EXPECT_EQ(TextOf(info->attackSpeedText), "1.5");
  EXPECT_EQ(TextOf(info->damageDecreText), "5");
  EXPECT_EQ(TextOf(info->atkText), Utility::CalculateStatToString(engine::BigInteger(
                                       ProjectUtility::GetHeroAttackValue(hero->stats.atk, 1))));
  EXPECT_EQ(TextOf(info->hprText), Utility::GetTimeStringFormattingShort(hero->stats.hpr));
  EXPECT_FALSE(On(info->skillObj.get()));
  EXPECT_FALSE(On(info->skillInfoObj.get()));
  // Whole: a full bar reading the maximum.
  EXPECT_EQ(info->curHpSlider->value(), 1.0f);
  EXPECT_EQ(TextOf(info->curHpText), "MAX");
  // Init is not called again, so the label has to follow the level by itself.
  hero->IncreaseLevel(1);
  EXPECT_EQ(TextOf(info->levelText), std::to_string(hero->Level));
}

TEST_F(ItemHeroInfoTest, ARecoveringHeroCountsDownEverySecondUntilWhole) {
  // Above 4, 3.5 / hpr stays below 1 and the recovery set next stays positive.
  ASSERT_GT(hero->stats.hpr, 4);
  hero->SetRecovery(hero->stats.hp * (1.0f - 3.5f / hero->stats.hpr));  // whole in 3 s (whole seconds)
  info->Init(1);
  EXPECT_LT(info->curHpSlider->value(), 1.0f);
  EXPECT_EQ(TextOf(info->curHpText), Utility::GetTimeStringFormattingShort(3));
  // Of the 3.5 s, 2.45 remain here and show as 2, then 1.45 show as 1, and the last step passes
  // the end by 0.05 s.
  h.StepSeconds(1.05);
  EXPECT_EQ(TextOf(info->curHpText), Utility::GetTimeStringFormattingShort(2));
  h.StepSeconds(1.0);
  EXPECT_EQ(TextOf(info->curHpText), Utility::GetTimeStringFormattingShort(1));
  h.StepSeconds(1.5);
  stage().UpdateHeroHp();  // the game's hero tick finds the recovery over
  EXPECT_EQ(TextOf(info->curHpText), "MAX");
  EXPECT_EQ(info->curHpSlider->value(), 1.0f);
}

TEST_F(ItemHeroInfoTest, ALevelUpFillsAWoundedBarOverSevenTenthsOfASecond) {
  hero->SetRecovery(hero->stats.hp / 2);
  info->Init(1);
  info->SetUpgrade("a", "b", "c");
  EXPECT_EQ(TextOf(info->atkText), "a");
  EXPECT_EQ(TextOf(info->hpText), "b");
  EXPECT_EQ(TextOf(info->hprText), "c");
  h.StepSeconds(0.3);
  EXPECT_LT(info->curHpSlider->value(), 1.0f);
  EXPECT_NE(TextOf(info->curHpText), "MAX");
  // 0.3 s lies inside the 0.7 s fill; 0.3 + 0.5 = 0.8 s lies past it.
  h.StepSeconds(0.5);
  EXPECT_EQ(info->curHpSlider->value(), 1.0f);
  EXPECT_EQ(TextOf(info->curHpText), "MAX");
}

}  // namespace
