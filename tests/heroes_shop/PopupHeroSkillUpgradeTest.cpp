/*
 * Opens the skill upgrade popup through the screen manager and checks the hero it picks, the icon
 * it marks, the skill rows it shows and when its reset button can be pressed. Heroes, their skills
 * and the price row go into the tables before the popup opens, and the hero is passed to Init from
 * the open callback. The tests then press the popup's own buttons and icons, and read the result
 * both from its widgets and from the hero's record.
 */
#include <gtest/gtest.h>

#include "data/player/PlayerContext.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroSkill.h"
#include "data/tables/HeroSkillUpgrade.h"
#include "engine/ui/Button.h"
#include "heroes_shop/ItemHeroInfo.h"
#include "heroes_shop/ItemHeroSkill.h"
#include "heroes_shop/PopupHeroSkillReset.h"
#include "heroes_shop/PopupHeroSkillUpgrade.h"
#include "tests/heroes_shop/ShopScreensFixture.h"
#include "ui/popups/ItemReward.h"

namespace {

class PopupHeroSkillUpgradeTest : public ShopScreensFixture {
 protected:
  // The texts keep their {0} slots, so a filled row label reads "Lv.1 Power", as the reset test
  // expects.
  PopupHeroSkillUpgradeTest() {
    Text("str_lv2", "Lv.{0}");
    Text("skill_title", "Power");
    Text("skill_desc", "+{0}");
    Define("skill_reset_gem_min_value", 10);
    Define("skill_reset_gem_max_value", 100);
    Define("b_grade_skill_rune_max_value", 100);
    Define("a_grade_skill_rune_max_value", 100);
    Define("s_grade_skill_rune_max_value", 100);
    auto price = std::make_shared<Kestovar::HeroSkillUpgradeData>();
    // The one price row covers level 1 and the first skill of each grade, so a test that upgrades
    // should use skillArr[0].
    price->level(1);
    price->b_need_currency_value_skill_1(10);
    price->a_need_currency_value_skill_1(10);
    price->s_need_currency_value_skill_1(10);
    AddRow<Kestovar::HeroSkillUpgrade>(price, "1");
  }
  // A hero of that grade with `skills` free skills; owned unless locked.
  HeroData& Hero(int hid, int grade, int skills, bool locked = false) {
    // HeroRow must come first: the skill ids are written further down into the row it adds.
    HeroRow(hid, grade);
    std::vector<int32_t> idx;
    for (int i = 0; i < skills; ++i) {
      auto skill = std::make_shared<Kestovar::HeroSkillData>();
      // Ids stay distinct between heroes while each has at most ten skills: hero 2 with five
      // skills gets 20 to 24.
      skill->idx(hid * 10 + i);
      skill->order(i + 1);
      skill->title("skill_title");
      skill->desc("skill_desc");
      skill->unlock_need_skill_idx(-1);
      skill->unlock_need_gem_value(-1);
      skill->add_sp(3);
      AddRow<Kestovar::HeroSkill>(skill, std::to_string(hid * 10 + i));
      idx.push_back(hid * 10 + i);
    }
    Kestovar::PlayerContext::Table<Kestovar::HeroBasic>()->GetData(hid)->hero_skill_idx(idx);
    auto record = OwnedHero(hid, 1, 0, locked);
    // The reference outlives the local pointer because OwnedHero also stores the record in
    // HeroState.
    return *record;
  }
  std::vector<int> Listed(PopupHeroSkillUpgrade& popup) {
    std::vector<int> ids;
    for (auto& icon : popup.heroList)
      if (icon && icon->gameObject().activeSelf()) ids.push_back(icon->idx);
    return ids;
  }
  // Uses the same filter as Listed, so position i in both results is the same icon.
  std::vector<bool> Marks(PopupHeroSkillUpgrade& popup) {
    std::vector<bool> marks;
    for (auto& icon : popup.heroList)
      if (icon && icon->gameObject().activeSelf()) marks.push_back(On(icon->checkObj.get()));
    return marks;
  }
  int ShownRows(PopupHeroSkillUpgrade& popup) {
    int n = 0;
    for (auto& row : popup.skillArr) n += On(&row->gameObject()) ? 1 : 0;
    return n;
  }
};

TEST_F(PopupHeroSkillUpgradeTest, OpenedWithoutAHeroItShowsTheHighestGradeAndMarksItsIcon) {
  Hero(1, 1, 3);
  Hero(2, 3, 5);
  Hero(3, 2, 3);
  Hero(4, 3, 5, true);  // not owned
  Hero(5, 3, 5);
  auto& popup = Open<PopupHeroSkillUpgrade>([](PopupHeroSkillUpgrade& p) { p.Init(-1); });
  // Grade 3 comes first, with 2 before 5 on the tie, then grade 2 and grade 1. Hero 4 is left out
  // because it is locked.
  EXPECT_EQ(Listed(popup), (std::vector<int>{2, 5, 3, 1}));
  EXPECT_EQ(popup.heroIdx, 2);
  EXPECT_EQ(Marks(popup), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(ShownRows(popup), 5);
  EXPECT_EQ(TextOf(popup.heroInfo->nameText), "Hero 2");
  EXPECT_FALSE(popup.resetBtn->interactable());

  // A tap on an icon shows that hero and moves the mark.
  popup.heroList[3]->OnClickEvent();
  // The fourth icon is hero 1, so the rows must shrink from five to three and the two spare ones
  // be hidden.
  EXPECT_EQ(popup.heroIdx, 1);
  EXPECT_EQ(ShownRows(popup), 3);
  EXPECT_EQ(Marks(popup), (std::vector<bool>{false, false, false, true}));
}

TEST_F(PopupHeroSkillUpgradeTest, OpenedForAHeroItMarksNoIcon) {
  Hero(1, 1, 3);
  Hero(2, 3, 5);
  auto& popup = Open<PopupHeroSkillUpgrade>([](PopupHeroSkillUpgrade& p) { p.Init(1); });
  // Hero 2 has the higher grade, so this shows that the index given to Init wins over the default
  // choice.
  EXPECT_EQ(popup.heroIdx, 1);
  EXPECT_EQ(Marks(popup), (std::vector<bool>{false, false}));
  EXPECT_EQ(ShownRows(popup), 3);
}

TEST_F(PopupHeroSkillUpgradeTest, ALevelUpEnablesTheResetAndAResetRefreshesTheRows) {
  HeroData& hero = Hero(1, 1, 3);
  user().Rune.Value(engine::BigInteger(100));
  Gems(100);
  auto& popup = Open<PopupHeroSkillUpgrade>([](PopupHeroSkillUpgrade& p) { p.Init(1); });
  popup.skillArr[0]->OnClickUpgrade();
  EXPECT_EQ(hero.SkillLevelList[0], 1);
  EXPECT_TRUE(popup.resetBtn->interactable());
  EXPECT_EQ(TextOf(popup.skillArr[0]->skillNameText), "Lv.1 Power");

  popup.resetBtn->onClick.Invoke();
  auto& reset = Open<PopupHeroSkillReset>();
  reset.OnClickReset();
  EXPECT_EQ(hero.SkillLevelList[0], 0);
  // The upgrade popup was not reopened, so its label shows that the reset reaches a popup that is
  // already on screen.
  EXPECT_EQ(TextOf(popup.skillArr[0]->skillNameText), "Lv.0 Power");
  EXPECT_FALSE(popup.resetBtn->interactable());
  EXPECT_EQ(popup.skillArr[0]->skillState, ItemHeroSkill::SkillState::Open);
}

}  // namespace
