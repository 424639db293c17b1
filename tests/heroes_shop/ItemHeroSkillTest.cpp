/*
 * Exercises one row of a hero's skill list: its price, effect text, level-up button and lock
 * states. Each test writes skill rows, creates an owned hero with chosen levels, then builds a row
 * and binds it with Init, in that order because the row shows its state right after Init. Rows of
 * the same hero are linked through the hero's record and the user's currencies, so raising one
 * skill or changing the runes must reach rows already on screen. Prices come from a three-level
 * upgrade table filled in the constructor.
 */
#include <gtest/gtest.h>

#include "data/player/PlayerContext.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroSkill.h"
#include "data/tables/HeroSkillUpgrade.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "heroes_shop/ItemHeroSkill.h"
#include "heroes_shop/PopupInsufficient.h"
#include "tests/heroes_shop/ShopScreensFixture.h"
#include "ui/widgets/ButtonPressed.h"

namespace {

class ItemHeroSkillTest : public ShopScreensFixture {
 protected:
  ItemHeroSkillTest() {
    Text("str_limit", "MAX");
    Text("str_lv2", "Lv.{0}");
    Text("str_hero_skill_unlock", "{0} Lv.{1}");
    Text("skill_title", "Power");
    Text("skill_desc", "+{0}");
    // Three rows make level 3 the limit, since a raise from level 3 would need a fourth row. The
    // columns grow at different rates, so a price read from the wrong column shows up as a wrong
    // number.
    for (int level = 1; level <= 3; ++level) {
      auto row = std::make_shared<Kestovar::HeroSkillUpgradeData>();
      row->level(level);
      row->b_need_currency_value_skill_1(10 * level);
      row->b_need_currency_value_skill_3(1000 * level);
      row->a_need_currency_value_skill_3(300 * level);
      row->s_need_currency_value_skill_5(500 * level);
      AddRow<Kestovar::HeroSkillUpgrade>(row, std::to_string(level));
    }
  }
  // One skill row with defaults for the common case: a need of -1 means no prerequisite and gems
  // of -1 means no gem price, so a spec with only idx and order describes a free skill. The order
  // counts from 1, while the hero's skill slots count from 0.
  struct SkillSpec {
    int idx, order;
    int type = 2, value = 1000, need = -1, needLevel = 0, gems = -1, sp = 5;
  };
  void Skill(const SkillSpec& s) {
    auto row = std::make_shared<Kestovar::HeroSkillData>();
    row->idx(s.idx);
    row->order(s.order);
    row->title("skill_title");
    row->desc("skill_desc");
    row->skill_type(s.type);
    row->upgrade_value(s.value);
    row->unlock_need_skill_idx(s.need);
    row->unlock_need_skill_level(s.needLevel);
    row->unlock_need_gem_value(s.gems);
    row->add_sp(s.sp);
    AddRow<Kestovar::HeroSkill>(row, std::to_string(s.idx));
  }
  // A hero of that grade with the skill levels given; only slot 0 starts unlocked.
  HeroData& Hero(int hid, int grade, std::vector<int> levels = {}) {
    HeroRow(hid, grade);
    auto record = OwnedHero(hid, 1, 0);
    // Levels are raised one at a time, so a levels entry of 3 becomes three calls for that slot.
    // An empty list leaves the hero's skills as created.
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
      for (int l = 0; l < levels[i]; ++l) record->SkillLevelUp(i, 0);
    return *record;
  }
  ItemHeroSkill& Row(int skill, int hid) {
    ItemHeroSkill* row = nullptr;
    {
      engine::ConstructionScope scope;
      // The running number gives each row its own object name when a test builds several under the
      // same root.
      row = &ItemHeroSkill::Build(*uiRoot, "Row" + std::to_string(rows++), {0, 0});
    }
    // Init runs after the construction scope has closed, so the row is bound only once it is fully
    // built.
    row->Init(skill, hid);
    return *row;
  }
  void Runes(long long n) { user().Rune.Value(engine::BigInteger(n)); }
  // The trip through double is exact for the small whole amounts used here.
  long long Runes() { return static_cast<long long>(user().Rune.Value().ToDouble()); }
  int rows = 0;
};

TEST_F(ItemHeroSkillTest, ThePriceColumnFollowsGradeAndOrderAndTheLastRowReadsTheLimit) {
  // Grade 1 reads the b columns, grade 2 the a columns and grade 3 the s columns. Orders 3 and 4
  // of grade 1 and order 5 of grade 2 read skill_3, while order 5 of grade 3 reads skill_5. So
  // grade 3, order 5 at level 1 costs 500 * 2 = 1000, which 1000 runes just cover; grade 1, order
  // 3 at level 1 costs 2000 and disables the button.
  struct Case {
    int grade, order, level;
    std::string price;
    bool usable;
  };
  // Runes 1000 each time; the price is that of level + 1.
  const Case cases[] = {
      {1, 1, 0, "10", true},  {1, 4, 0, "1000", true}, {1, 3, 1, "2000", false},
      {2, 5, 0, "300", true}, {3, 5, 1, "1000", true}, {1, 1, 3, "MAX", false},
  };
  int hid = 100;
  for (const Case& c : cases) {
    Skill({hid * 10, c.order});
    // Only the tested slot gets levels, so order 4 becomes {0, 0, 0, level}.
    std::vector<int> levels(c.order, 0);
    levels[c.order - 1] = c.level;
    // Slots past the first start locked, and the button's state should depend on the price alone.
    Hero(hid, c.grade, levels).SkillUnlock(c.order - 1);
    Runes(1000);
    ItemHeroSkill& row = Row(hid * 10, hid);
    EXPECT_EQ(TextOf(row.priceText), c.price) << c.grade << " " << c.order << " " << c.level;
    EXPECT_EQ(row.upBtn->Interactable(), c.usable) << c.grade << " " << c.order << " " << c.level;
    ++hid;
  }
}

TEST_F(ItemHeroSkillTest, TheEffectIsTheStepTimesTheLevel) {
  struct Case {
    int type, value, level;
    std::string effect;
  };
  // The last case shows that level 0 gives no effect, even with a whole step of 1000. In the
  // first, 25000 * 2 = 50000 millionths is 5 percent.
  const Case cases[] = {
      {3, 25000, 2, "+5"},     // attack speed in millionths, as a percentage: 2.5 % a level
      {7, 15, 3, "+4.5"},      // damage decrease in thousandths, as a percentage
      {2, 1234, 3, "+3.702"},  // any other kind in thousandths
      {2, 1, 1, "+0.001"},    {2, 1000, 0, "+0"},
  };
  int hid = 200;
  for (const Case& c : cases) {
    Skill({hid * 10, 1, c.type, c.value});
    Hero(hid, 1, {c.level});
    ItemHeroSkill& row = Row(hid * 10, hid);
    EXPECT_EQ(TextOf(row.skillText), c.effect) << c.type << " " << c.value;
    EXPECT_EQ(TextOf(row.skillNameText), "Lv." + std::to_string(c.level) + " Power");
    ++hid;
  }
}

TEST_F(ItemHeroSkillTest, HoldingTheUpButtonRaisesUntilTheRunesRunOut) {
  Skill({10, 1, 2, 1000, -1, 0, -1, 7});
  HeroData& hero = Hero(1, 1);
  const int sp = hero.HeroSp;
  Runes(35);  // levels 1 (10) and 2 (20); level 3 costs 30
  int levelUps = 0;
  ItemHeroSkill& row = Row(10, 1);
  row.onLevelUp = [&] { ++levelUps; };
  // The hold is long enough for more than two raises, so the runes are what ends it: 35 - 10 - 20
  // = 5, less than the 30 for level 3.
  h.Hold(h.ScreenPointOf(*row.upBtn), 3.0);
  EXPECT_EQ(hero.SkillLevelList[0], 2);
  EXPECT_EQ(Runes(), 5);
  // Each raise adds the row's add_sp of 7.
  EXPECT_EQ(hero.HeroSp, sp + 14);
  EXPECT_EQ(levelUps, 2);
  EXPECT_FALSE(row.upBtn->Interactable());
  EXPECT_EQ(TextOf(row.skillNameText), "Lv.2 Power");
  // A press without enough runes does nothing.
  row.OnClickUpgrade();
  EXPECT_EQ(hero.SkillLevelList[0], 2);
  // Runes arriving make the button usable again; the price table's end stops it for good.
  Runes(1000);
  EXPECT_TRUE(row.upBtn->Interactable());
  // Level 3 costs 30, leaving 970. It is also the last table row, so the next press must change
  // neither level nor runes.
  row.OnClickUpgrade();
  EXPECT_EQ(TextOf(row.priceText), "MAX");
  row.OnClickUpgrade();
  EXPECT_EQ(hero.SkillLevelList[0], 3);
  EXPECT_EQ(Runes(), 970);
  EXPECT_FALSE(row.upBtn->Interactable());
  EXPECT_EQ(TextOf(row.skillText), "+3");  // the limit still shows the effect of every level
}

TEST_F(ItemHeroSkillTest, FreeSkillsUnlockThemselvesAndOnlyTheGemStateCanBeBought) {
  Skill({10, 1});
  Skill({11, 2, 2, 1000, 10, 2, -1});  // free once skill 10 reaches level 2
  Skill({12, 3, 2, 1000, -1, 0, 40});  // 40 gems
  Skill({13, 4, 2, 1000, 10, 1, 60});  // 60 gems once skill 10 reaches level 1
  Skill({14, 5});                      // free, no prerequisite
  HeroData& hero = Hero(1, 3);
  Runes(1000);
  Gems(50);
  ItemHeroSkill& first = Row(10, 1);
  ItemHeroSkill& follower = Row(11, 1);
  ItemHeroSkill& paid = Row(12, 1);
  ItemHeroSkill& chained = Row(13, 1);
  ItemHeroSkill& free = Row(14, 1);
  using State = ItemHeroSkill::SkillState;
  EXPECT_EQ(free.skillState, State::Open);
  // Slot 4 is order 5. The unlock is stored in the hero's record by Init, not just drawn on the
  // row.
  EXPECT_TRUE(hero.GetSkillUnlock(4));
  EXPECT_FALSE(On(free.lockObj.get()));
  EXPECT_EQ(follower.skillState, State::Level);
  EXPECT_EQ(TextOf(follower.lockDesc), "Power Lv.2");
  EXPECT_EQ(chained.skillState, State::Level);
  EXPECT_EQ(paid.skillState, State::Gem);
  // What each lock state shows: a missing prerequisite has the cover and lock icon, a gem price
  // has the cover and buy button, and an open skill has none of them.
  struct Look {
    ItemHeroSkill* row;
    bool cover, lockIcon, buy;
  };
  for (const Look& l : {Look{&follower, true, true, false}, Look{&paid, true, false, true},
                        Look{&free, false, false, false}}) {
    EXPECT_EQ(On(l.row->lockObj.get()), l.cover);
    EXPECT_EQ(On(l.row->lockIconObj.get()), l.lockIcon);
    EXPECT_EQ(l.row->unlockBtn->interactable(), l.buy);
  }
  EXPECT_EQ(TextOf(paid.unlockPriceText), "40");

  // The prerequisite's levels reach the other rows while they are shown.
  first.OnClickUpgrade();
  EXPECT_EQ(chained.skillState, State::Gem);
  EXPECT_EQ(follower.skillState, State::Level);
  first.OnClickUpgrade();
  EXPECT_EQ(follower.skillState, State::Open);
  EXPECT_TRUE(hero.GetSkillUnlock(1));

  // 60 gems with 50 held: the shortfall popup and no unlock; 40 for the other one goes through.
  chained.OnClickUnlock();
  EXPECT_EQ(chained.skillState, State::Gem);
  EXPECT_EQ(Gems(), 50);
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupInsufficient>() != nullptr; }, 3));
  paid.OnClickUnlock();
  EXPECT_EQ(paid.skillState, State::Open);
  EXPECT_TRUE(hero.GetSkillUnlock(2));
  // 50 - 40, so the refused purchase took nothing.
  EXPECT_EQ(Gems(), 10);
}

}  // namespace
