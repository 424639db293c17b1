/*
 * Checks how a reward icon writes its amount, which description a tap on it opens, and how those
 * descriptions fill in from table rows. The fixture seeds the item texts and rows, and single
 * tests add the hero, currency or ability data they need. Icons come out of an opened reward list,
 * so a tap goes through the same screen manager that the test then queries. The last test needs no
 * scene and checks the choice of ability icon alone.
 */
#include <gtest/gtest.h>

#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/tables/Ability.h"
#include "data/tables/Currency.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/Item.h"
#include "data/tables/Potion.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ui/popups/SharedPopupsFixture.h"
#include "ui/popups/HeroAbilityPanel.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/PopupGetRewardInfo.h"
#include "ui/popups/PopupItemInfo.h"
#include "ui/popups/PopupItemInfoHero.h"

namespace {

using Kestovar::ItemReward;
using Kestovar::PopupItemInfo;
using Kestovar::PopupItemInfoHero;

// The first number passed to Init or Icon selects the kind of reward: 1 a currency, 2 a hero, 3 an
// item. The second is the index of its row, so (3, 301) is the potion and (3, 401) the ticket
// seeded here.
class ItemRewardTest : public SharedPopupsFixture {
 protected:
  ItemRewardTest() {
    Text("item_potion_s", "Small potion");
    Text("item_potion_s_desc", "Heals in {0} min");
    Text("item_ticket", "Skip ticket");
    Text("item_ticket_desc", "Clears at {0}%");
    Item(301, "item_potion_s", "item_potion_s_desc");
    Item(401, "item_ticket", "item_ticket_desc");
    auto potion = std::make_shared<Kestovar::PotionData>();
    potion->idx(301);
    // 1830 / 60 is 30.5, and the description is expected to say 30 min, so the odd half minute
    // must be dropped rather than rounded up to 31.
    potion->recovery_time(1830);
    AddRow<Kestovar::Potion>(potion, "301");
    // Fills the {0} in the ticket's description, giving "Clears at 80%".
    Define("subjugation_clearing_sp_rate", 80);
  }
  // The table key is the index written as text, so 301 is stored under "301"; key and idx have to
  // agree.
  void Item(int idx, const std::string& name, const std::string& desc) {
    auto row = std::make_shared<Kestovar::ItemData>();
    row->idx(idx);
    row->name(name);
    row->desc(desc);
    AddRow<Kestovar::Item>(row, std::to_string(idx));
  }
  // The first icon of a shown reward list.
  ItemReward& Icon(int type, int idx) {
    // Opens a list holding one reward of amount 1. The final false turns granting off, so getting
    // an icon does not change the player's holdings.
    auto* list = Open<Kestovar::PopupGetRewardInfo>(
        [=](Kestovar::PopupGetRewardInfo& p) { p.Init(type, idx, engine::BigInteger(1), false); });
    // Lets the list's show animation finish before a test taps the icon.
    h.StepSeconds(0.6);
    return *list->itemList[0];
  }
};

TEST_F(ItemRewardTest, AmountTextIsShortMoneyForGoldAndTorchesElseTheCount) {
  struct Case {
    int type, idx;
    long long value;
    std::string expected;
  };
  // The expected text comes from the same formatter, so the test pins which rewards are shortened
  // and not how the short form looks.
  const std::string money = "x" + Kestovar::Utility::CalculateMoneyToString(engine::BigInteger(1234567));
  // Kind and index both matter: (1, 1) and (3, 1) are shortened, while (1, 3) and (2, 1) share one
  // of the two numbers and still show the full count.
  for (const Case& c :
       {Case{1, 1, 1234567, money}, Case{3, 1, 1234567, money}, Case{1, 3, 1234567, "x1234567"},
        Case{2, 1, 1234567, "x1234567"}, Case{3, 301, 5, "x5"}}) {
    // Packs both numbers into one trace value, so a failure in case (3, 301) is reported as 3301.
    SCOPED_TRACE(c.type * 1000 + c.idx);
    EXPECT_EQ(ItemReward::AmountText(c.type, c.idx, engine::BigInteger(c.value)), c.expected);
  }
}

TEST_F(ItemRewardTest, ATapOpensTheItemDescription) {
  ItemReward& icon = Icon(3, 301);
  // Goes through the harness's tap rather than invoking onClick directly. The step after it gives
  // the description the frame in which its load completes.
  h.Tap(*icon.infoBtn);
  h.Step();
  auto* info = ui.GetUI<PopupItemInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->gameObject().activeSelf());
  EXPECT_EQ(info->nameText->text(), "Small potion");
}

TEST_F(ItemRewardTest, ALockedIconIgnoresTapsAndAnOwnersActionReplacesTheDescription) {
  ItemReward& icon = Icon(3, 301);
  int taps = 0;
  icon.OnClickEvent = [&] { ++taps; };
  // The same click is sent twice, first locked and then unlocked, so the count of 1 at the end
  // belongs to the second click alone.
  icon.SetLock(true);
  icon.infoBtn->onClick.Invoke();
  EXPECT_EQ(taps, 0);
  icon.SetLock(false);
  icon.infoBtn->onClick.Invoke();
  // The extra frames give a description opened by mistake time to load; without them the null
  // check below could pass too early.
  h.Step(2);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(ui.GetUI<PopupItemInfo>(), nullptr);
}

// Kind 2 leads to the hero description. The closing null check shows that it opens in place of the
// item description, not along with it.
TEST_F(ItemRewardTest, AHeroIconOpensTheHeroDescription) {
  Text("hero_name_7", "Aria");
  Hero(7, 3, "hero_name_7");
  ItemReward& icon = Icon(2, 7);
  icon.infoBtn->onClick.Invoke();
  h.Step();
  auto* info = ui.GetUI<Kestovar::PopupItemInfoHero>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->nameText->text(), "Aria");
  EXPECT_EQ(ui.GetUI<PopupItemInfo>(), nullptr);
}

TEST_F(ItemRewardTest, ItemDescriptionsFillPotionMinutesAndTheTicketRate) {
  PopupItemInfo* info = Open<PopupItemInfo>([](PopupItemInfo& p) { p.Init(3, 301); });
  EXPECT_EQ(info->descText->text(), "Heals in 30 min");
  // Init runs again on the popup that is already open, so the ticket's texts must replace the
  // potion's.
  info->Init(3, 401);
  EXPECT_EQ(info->nameText->text(), "Skip ticket");
  EXPECT_EQ(info->descText->text(), "Clears at 80%");
  // A missing row leaves the popup as it was.
  info->Init(3, 999);
  // The misses differ: an unknown item, an unknown currency, and a kind that the other tests do
  // not use. The ticket was shown last, so its texts are the ones that must remain.
  info->Init(1, 77);
  info->Init(5, 1);
  EXPECT_EQ(info->nameText->text(), "Skip ticket");
  EXPECT_EQ(info->descText->text(), "Clears at 80%");
}

TEST_F(ItemRewardTest, CurrencyDescriptionsShowTheirRow) {
  Text("currency_gem", "Gem");
  Text("currency_gem_desc", "Buys the rare things");
  auto gem = std::make_shared<Kestovar::CurrencyData>();
  gem->idx(2);
  gem->name("currency_gem");
  gem->desc("currency_gem_desc");
  AddRow<Kestovar::Currency>(gem, "2");
  PopupItemInfo* info = Open<PopupItemInfo>([](PopupItemInfo& p) { p.Init(1, 2); });
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->nameText->text(), "Gem");
  EXPECT_EQ(info->descText->text(), "Buys the rare things");
}

// The base preview of a hero: level 1 stats from its row, the recovery time of a fresh hero and
// its ability; a second Init with a row that does not exist keeps what was shown.
TEST_F(ItemRewardTest, TheHeroPreviewShowsTheBaseStatsAndTheAbility) {
  Text("hero_name_7", "Aria");
  Text("ability_shield", "Shield wall");
  Text("str_ability_desc_shield", "Blocks blows");
  InstallSprites({"Dynamic_Icon_Grade_A", "Dynamic_Frame_GradeA"}, {});
  auto config = Kestovar::Config::Instance();
  config->SkillAtlas = std::make_shared<engine::SpriteAtlas>();
  config->UnitBodyAtlas = std::make_shared<engine::SpriteAtlas>();
  // The atlas holds the row's own icon as well as the defense picture, so the check on the
  // picture's name proves a choice between two available sprites.
  for (auto [atlas, name] :
       {std::pair{config->SkillAtlas, "Skill_Icon_Skill_DefenseA"},
        std::pair{config->SkillAtlas, "Skill_Icon_Shield"}, std::pair{config->UnitBodyAtlas, "Body_Aria"}}) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    atlas->Add(sprite);
  }
  // The hero row below sets no recovery time, so the 600 expected in the preview comes from this
  // value.
  Define("hero_hp_recovery_defult_time", 600);
  auto ability = std::make_shared<Kestovar::AbilityData>();
  ability->idx(10005);
  ability->name("ability_shield");
  ability->desc("str_ability_desc_shield");
  ability->icon("Skill_Icon_Shield");
  AddRow<Kestovar::Ability>(ability, "10005");
  // Grade 2 with property 3 is the pair that selects the defense picture for a shared ability such
  // as 10005. The test keeps this pointer because it edits the row again at the end.
  auto row = std::make_shared<Kestovar::HeroBasicData>();
  row->idx(7);
  row->grade(2);
  row->name("hero_name_7");
  row->icon("Body_Aria");
  row->atk(1234);
  row->hp(56000);
  row->sp(789);
  row->property_type(3);
  row->ability_idx(10005);
  AddRow<Kestovar::HeroBasic>(row, "7");

  PopupItemInfoHero* info = Open<PopupItemInfoHero>([](PopupItemInfoHero& p) { p.Init(7); });
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->nameText->text(), "Aria");
  EXPECT_EQ(info->levelText->text(), "1");
  using Kestovar::Utility;
  // Expected stats pass through the same formatters as the popup's, so these checks pin which
  // number lands in which field.
  EXPECT_EQ(info->statText[PopupItemInfoHero::Attack]->text(),
            Utility::CalculateStatToString(engine::BigInteger(1234)));
  EXPECT_EQ(info->statText[PopupItemInfoHero::HitPoints]->text(),
            Utility::CalculateStatToString(engine::BigInteger(56000)));
  EXPECT_EQ(info->statText[PopupItemInfoHero::RecoveryTime]->text(),
            Utility::GetTimeStringFormattingShort(600));
  EXPECT_EQ(info->spText->text(), Utility::CalculateStatToString(engine::BigInteger(789)));
  ASSERT_NE(info->gradeImg->sprite(), nullptr);
  EXPECT_EQ(info->gradeImg->sprite()->name, "Dynamic_Icon_Grade_A");
  ASSERT_NE(info->heroImage->sprite(), nullptr);
  EXPECT_EQ(info->heroImage->sprite()->name, "Body_Aria");
  EXPECT_TRUE(info->skillObj->activeSelf());
  EXPECT_EQ(info->skillNameText->text(), "Shield wall");
  EXPECT_EQ(info->skillInfoText->text(), "Blocks blows");
  // A grade-2 defense hero with a shared ability shows the defense picture, not the row's.
  ASSERT_NE(info->skillImage->sprite(), nullptr);
  EXPECT_EQ(info->skillImage->sprite()->name, "Skill_Icon_Skill_DefenseA");

  // Taken as a baseline, so warnings from the earlier steps do not count and the failed Init must
  // add exactly one.
  const int warnings = h.CountLogs(engine::LogType::Warning);
  info->Init(99);
  EXPECT_EQ(info->nameText->text(), "Aria");
  EXPECT_EQ(info->statText[PopupItemInfoHero::Attack]->text(),
            Utility::CalculateStatToString(engine::BigInteger(1234)));
  EXPECT_EQ(h.CountLogs(engine::LogType::Warning), warnings + 1);

  // A hero without an ability hides the ability panel.
  row->ability_idx(-1);
  // The ability was changed after the row went into the table, so this relies on the table sharing
  // the row object with the test.
  info->Init(7);
  EXPECT_FALSE(info->skillObj->activeSelf());
}

// IconKey is static and works on plain values, so this runs without the fixture. "row" stands in
// for the icon named in the hero's row, and getting it back means that no replacement was made.
TEST(HeroAbilityPanelTest, SharedAbilitiesOfRangedAndDefenseHeroesOfTheLowerGradesUseTheirOwnIcon) {
  struct Case {
    int grade, property, ability;
    std::string expected;
  };
  // Property 3 gives the Defense names and 2 the Far names; grade 2 ends in A and grade 1 in B.
  // Grade 3 or property 1 keeps the row's icon. Ability 10001 counts as shared but 10000 does not,
  // which pins the lower edge.
  const Case cases[] = {
      {2, 3, 10001, "Skill_Icon_Skill_DefenseA"},
      {1, 3, 10001, "Skill_Icon_Skill_DefenseB"},
      {2, 2, 10001, "Skill_Icon_Skill_FarA"},
      {1, 2, 10001, "Skill_Icon_Skill_FarB"},
      {3, 3, 10001, "row"},
      {3, 2, 10001, "row"},
      {2, 1, 10001, "row"},
      {1, 1, 10001, "row"},
      {2, 3, 10000, "row"},
      {1, 2, 501, "row"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Kestovar::HeroAbilityPanel::IconKey(c.grade, c.property, c.ability, "row"), c.expected)
        << c.grade << " " << c.property << " " << c.ability;
  }
}

}  // namespace
