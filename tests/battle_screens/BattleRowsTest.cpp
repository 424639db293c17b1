// The battle-slot rows: the hero row's covers, hit points and recovery countdown, the revival row's
// advertisement and gem revivals, and the monster and unit rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/PlayerUnit.h"
#include "battle_screens/ItemBattleCharacterHero.h"
#include "battle_screens/ItemBattleCharacterHeroRevival.h"
#include "battle_screens/ItemBattleCharacterMonster.h"
#include "battle_screens/ItemBattleCharacterUnit.h"
#include "core/ProjectUtility.h"
#include "core/RewardScreens.h"
#include "core/Utility.h"
#include "data/player/PlayerContext.h"
#include "data/player/SubjugationData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UpgradeData.h"
#include "data/tables/HeroBasic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "heroes_shop/ShopSystem.h"
#include "platform/KvMaxProp.h"
#include "tests/support/BattleFixture.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::SharedPopups;

namespace {

// A village whose loading steps are emptied, so that FieldHero can create and register it without
// building a real one. FieldHero then sets the current stage by hand.
class BedVillage : public InGameTycoon {
 public:
  void Load() override {}
  void LoadUI() override {}
};

class BattleRowsTest : public BattleFixture {
 protected:
  BattleRowsTest() {
    rows = engine::GameObject::CreateUI("Rows");
    auto& s = Kestovar::RewardScreens::Current();
    // The hook holds this fixture's address and records each shortage request instead of opening a
    // popup. The destructor resets the hooks so that none outlives the fixture.
    s.OpenInsufficient = [this](int idx, int need) { insufficient.emplace_back(idx, need); };
    Define("subjugation_revival_a_hero_gem_cost", 30);
    Define("subjugation_revival_s_hero_gem_cost", 70);
    // Grade writes straight through the row that GetData returns, so the hero gets its row here
    // before its grade is set. The fixture leaves kHero's grade alone; the tests below use it as
    // the grade 1 hero.
    Hero(kHeroS, 1, "Hero_10101", 0);
    Grade(kHero2, 2);
    Grade(kHeroS, 3);
  }
  ~BattleRowsTest() override { Kestovar::RewardScreens::Reset(); }

  static constexpr int kHeroS = 10303;

  void Grade(int hid, int grade) {
    Kestovar::PlayerContext::Table<Kestovar::HeroBasic>()->GetData(hid)->grade(grade);
  }
  ItemBattleCharacterHero& HeroRow() { return ItemBattleCharacterHero::Build(*rows, "Hero"); }
  ItemBattleCharacterHeroRevival& RevivalRow() {
    return ItemBattleCharacterHeroRevival::Build(*rows, "Revival");
  }
  SubjugationData& party() { return *mode().Subjugation(); }
  // The hero in subjugation slot 0 with hp stored hit points.
  void InParty(int hid, int hp) {
    // The slot list is cleared and the hit-point list replaced, so both end with one entry and
    // index 0 means the same hero in each. Calling this again swaps the hero rather than adding a
    // second.
    party().HeroSlot.Clear();
    party().HeroSlot.Add(hid);
    party().HeroHp = {hp};
  }
  // The village's battle field holding one hero unit of hid with the given hit points.
  PlayerUnit& FieldHero(int hid, float hp, float maxHp) {
    // The row reaches the unit by a chain that is joined here link by link: registered village,
    // current stage, battle field, hero unit. The unit is returned so that a test can change its
    // hit points later with SetStat.
    auto& v = engine::GameObject::Create("Village")->AddComponent<BedVillage>();
    root.InGameSystem().RegisteInGame(&v);
    auto& stageObject = engine::GameObject::Create("StageBG_01")->AddComponent<InGameStage>();
    stageObject.ingameBattle = &Field();
    v.curInGameStage = &stageObject;
    auto& unit = engine::GameObject::Create("HeroUnit")->AddComponent<PlayerUnit>();
    unit.UnitIndex = hid;
    unit.SetStat(1000, hp, maxHp, 1, 1000, 1000);
    Field().HeroUnits.emplace_back(&unit);
    return unit;
  }
  static std::string TextOf(const engine::Ref<engine::ui::Text>& t) { return t ? t->text() : "<none>"; }
  // A missing object counts as off, so EXPECT_FALSE(On(...)) also holds for a part that was never
  // built.
  static bool On(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
  static bool On(const engine::Ref<engine::ui::Button>& b) { return b && b->gameObject().activeSelf(); }

  engine::Ref<engine::GameObject> rows;
  std::vector<std::pair<int, int>> insufficient;
};

TEST_F(BattleRowsTest, ALockedSlotShowsOnlyItsLockAndAnEmptyOneOnlyItsPlate) {
  OwnHero(kHero, 100);
  auto& row = HeroRow();
  std::vector<int> taps;
  // As the tests here use them, the arguments are the slot, the hero or -1, locked, shown in an
  // info list, the tap handler, and whether to show subjugation hit points.
  row.Init(
      3, kHero, true, false, [&](int slot) { taps.push_back(slot); }, false);
  EXPECT_TRUE(On(row.lockObj));
  EXPECT_FALSE(On(row.emptyObj));
  EXPECT_FALSE(On(row.slotInfoObj));
  // The hero's content is still filled in behind the lock.
  EXPECT_EQ(row.HeroIdx(), kHero);
  EXPECT_EQ(TextOf(row.hpText), SharedPopups::Text("str_max"));
  // A locked slot still reports its tap with its own slot number; the lock changes what is shown,
  // not who is told.
  row.selectBtn->onClick.Invoke();
  EXPECT_EQ(taps, std::vector<int>{3});

  // The same row for an empty slot forgets the hero it showed.
  row.Init(1, -1, false, false, nullptr, false);
  EXPECT_FALSE(On(row.lockObj));
  EXPECT_TRUE(On(row.emptyObj));
  EXPECT_FALSE(On(row.slotInfoObj));
  EXPECT_EQ(row.HeroIdx(), -1);
  // The second Init passed no handler. The tap must neither reach the handler of the first Init
  // nor fail on the empty one, so the list of taps stays as it was.
  row.addBtn->onClick.Invoke();
  EXPECT_EQ(taps, std::vector<int>{3});
}

TEST_F(BattleRowsTest, ARecoveringHeroCountsDownEachSecondAndStopsOnceHealed) {
  auto hero = OwnHero(kHero, 600, 600);
  hero->HeroSp = 1000;
  // The half second keeps the checks away from the tick of a second. 2.5 s left reads as 2, 1.45 s
  // after the first step reads as 1, and after 3.05 s in all the hero is healed.
  hero->recoveryTime = TimeSystem::GetCurTime().AddSeconds(2.5);
  auto& row = HeroRow();
  row.Init(0, kHero, false, false, nullptr, false);
  EXPECT_EQ(TextOf(row.hpText), Kestovar::Utility::GetTimeStringFormattingShort(2));
  EXPECT_FLOAT_EQ(row.hpSlider->maxValue(), 600);
  // The bar already runs to the full 600, but its value stays below that while the recovery lasts.
  EXPECT_LT(row.hpSlider->value(), 600);
  // The strength is that of the hit points left.
  EXPECT_EQ(TextOf(row.spText), Kestovar::Utility::CalculateStatToString(
                                    engine::BigInteger(ProjectUtility::GetHeroSp(kHero, true))));
  // Without this check the line above would also pass if the wound did not lower the strength at
  // all.
  EXPECT_NE(TextOf(row.spText), Kestovar::Utility::CalculateStatToString(engine::BigInteger(1000)));
  h.StepSeconds(1.05);
  EXPECT_EQ(TextOf(row.hpText), Kestovar::Utility::GetTimeStringFormattingShort(1));
  h.StepSeconds(2);
  EXPECT_EQ(TextOf(row.hpText), SharedPopups::Text("str_max"));
  EXPECT_FLOAT_EQ(row.hpSlider->value(), 600);
  EXPECT_EQ(TextOf(row.spText), Kestovar::Utility::CalculateStatToString(engine::BigInteger(1000)));
  // The refresh has stopped: a new recovery shows only at the next Init.
  hero->recoveryTime = TimeSystem::GetCurTime().AddSeconds(100);
  h.StepSeconds(2);
  EXPECT_EQ(TextOf(row.hpText), SharedPopups::Text("str_max"));
}

TEST_F(BattleRowsTest, AHeldRefreshLeavesTheCountdownWhereItWas) {
  auto hero = OwnHero(kHero, 600, 600);
  hero->recoveryTime = TimeSystem::GetCurTime().AddSeconds(5.5);
  auto& row = HeroRow();
  row.Init(0, kHero, false, false, nullptr, false);
  // Init has already drawn the 5 when the flag is set. After 2.05 s there are 3.45 s left, so a
  // refresh that still ran would read 3.
  row.StopRecoveryInterval = true;
  h.StepSeconds(2.05);
  EXPECT_EQ(TextOf(row.hpText), Kestovar::Utility::GetTimeStringFormattingShort(5));
}

TEST_F(BattleRowsTest, ASubjugationHeroShowsTheHitPointsItsSlotKeeps) {
  struct Case {
    const char* name;
    bool slotted;
    int hp;
    float bar;
    float max;
    const char* text;
  };
  // The maximum is 600.7, shown as the whole number 600. Hit points of 601 reach it and read as
  // the maximum text, while 600 stays below 600.7 and reads "600/600" although both numbers look
  // equal. At 700 the bar stops at the maximum.
  const Case cases[] = {{"no subjugation slot", false, 0, 0, 1, ""},
                        {"at its maximum", true, 601, 601, 600, "str_max"},
                        {"above its maximum", true, 700, 600, 600, "str_max"},
                        {"just below it", true, 600, 600, 600, "600/600"},
                        {"hurt", true, 250, 250, 600, "250/600"}};
  OwnHero(kHero, 600.7f);
  auto& row = HeroRow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both lists are emptied for each case, so that the one without a slot cannot read what
    // another case stored.
    party().HeroSlot.Clear();
    party().HeroHp.clear();
    if (c.slotted) InParty(kHero, c.hp);
    row.Init(0, kHero, false, false, nullptr, true);
    const std::string text = std::string(c.text) == "str_max" ? SharedPopups::Text("str_max") : c.text;
    EXPECT_EQ(TextOf(row.hpText), text);
    // The tolerance of 1 covers the fraction that the table leaves out: the bar works with 600.7
    // where the case says 600.
    EXPECT_NEAR(row.hpSlider->value(), c.bar, 1);
    EXPECT_NEAR(row.hpSlider->maxValue(), c.max, 1);
    // With the last argument true the strength text stays empty.
    EXPECT_EQ(TextOf(row.spText), "");
  }
}

TEST_F(BattleRowsTest, AnInfoListMarksTheHeroesThatSitInASlot) {
  OwnHero(kHero, 100);
  OwnHero(kHero2, 100);
  // kHero sits in the second battle slot and kHero2 in none, so the mark must depend on the hero
  // and not on the slot number 0 given to Init.
  Slot({-1, kHero, -1, -1, -1});
  auto& row = HeroRow();
  row.Init(0, kHero, false, true, nullptr, false);
  EXPECT_TRUE(On(row.inSlotObj));
  EXPECT_TRUE(On(row.spObj));
  row.Init(0, kHero2, false, true, nullptr, false);
  EXPECT_FALSE(On(row.inSlotObj));
  // Now kHero2 has a subjugation slot but still no battle slot. The mark appears even though the
  // last argument of Init is false, so a place in either party counts.
  InParty(kHero2, 100);
  row.Init(0, kHero2, false, true, nullptr, false);
  EXPECT_TRUE(On(row.inSlotObj));
  // The hero keeps its subjugation slot, yet outside an info list the row shows neither the mark
  // nor the strength.
  row.Init(0, kHero2, false, false, nullptr, false);
  EXPECT_FALSE(On(row.inSlotObj));
  EXPECT_FALSE(On(row.spObj));
}

TEST_F(BattleRowsTest, TheRevivalRowOffersTheAdvertisementForGradeOneAndGemsOtherwise) {
  struct Case {
    int hero;
    bool ad;
    int cost;
  };
  // Grade 1 keeps the cost set last.
  const Case cases[] = {{kHero2, false, 30}, {kHero, true, 30}, {kHeroS, false, 70}, {kHero, true, 70}};
  // One row serves all four cases, so the order of the table matters: kHero expects 30 after the
  // grade 2 hero and 70 after the grade 3 hero. A new row for each case would lose that carried
  // cost.
  auto& row = RevivalRow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    OwnHero(c.hero, 100);
    row.Init(c.hero, c.hero, false, true, nullptr, true);
    EXPECT_EQ(On(row.adBtn), c.ad);
    EXPECT_EQ(On(row.cashBtn), !c.ad);
    EXPECT_EQ(row.costValue, c.cost);
    EXPECT_EQ(TextOf(row.costText), std::to_string(c.cost));
    EXPECT_FALSE(On(row.inSlotObj));
    EXPECT_TRUE(On(row.spObj));
  }
}

TEST_F(BattleRowsTest, GemsReviveAHigherGradeHeroWithItsWholeMaximumAndAreLogged) {
  struct Case {
    int hero;
    int cost;
    int logIdx;
  };
  const Case cases[] = {{kHero2, 30, 22}, {kHeroS, 70, 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    OwnHero(c.hero, 250.5f);
    // Zero stored hit points make the hero a fallen one, and the slot gives the revival a place to
    // write the new value.
    InParty(c.hero, 0);
    user().Cash.Value(100);
    // The log is emptied and the gems are set back to 100 for each case, so the single event and
    // the remaining 70 or 30 gems belong to this revival alone.
    events->clear();
    auto& row = RevivalRow();
    row.Init(c.hero, c.hero, false, true, nullptr, true);
    row.cashBtn->onClick.Invoke();
    EXPECT_EQ(user().Cash.Value(), 100 - c.cost);
    // 250.5 rounds half to even.
    EXPECT_EQ(party().GetHeroHp(0), 250);
    ASSERT_EQ(events->size(), 1u);
    EXPECT_EQ((*events)[0].name, "m_use_gem");
    EXPECT_EQ((*events)[0].Param("puchase_idx"), std::to_string(c.logIdx));
    EXPECT_EQ((*events)[0].Param("use_gem_count"), std::to_string(c.cost));
  }
  EXPECT_TRUE(insufficient.empty());
}

TEST_F(BattleRowsTest, TooFewGemsAskForTheShortagePopupAndChargeNothing) {
  OwnHero(kHero2, 100);
  InParty(kHero2, 0);
  // One gem short of the cost of 30, the closest amount that must still be refused.
  user().Cash.Value(29);
  auto& row = RevivalRow();
  row.Init(kHero2, kHero2, false, true, nullptr, true);
  row.cashBtn->onClick.Invoke();
  EXPECT_EQ(user().Cash.Value(), 29);
  EXPECT_EQ(party().GetHeroHp(0), 0);
  EXPECT_EQ(insufficient.size(), 1u);
  // The refused tap leaves the offer standing, so the player can try again after getting gems.
  EXPECT_TRUE(On(row.cashBtn));
}

TEST_F(BattleRowsTest, ARevivalThatCannotHappenTakesNoGemsAndShowsNoAdvertisement) {
  OwnHero(kHero2, 100);
  OwnHero(kHero, 100);
  user().Cash.Value(100);
  // Neither hero has a subjugation slot.
  auto& gems = RevivalRow();
  gems.Init(kHero2, kHero2, false, true, nullptr, true);
  // The handler is called directly. The gems would cover the cost of 30, so what stops the charge
  // is the missing slot: no gems may go before there is a hero to revive.
  gems.OnClickCash();
  EXPECT_EQ(user().Cash.Value(), 100);
  auto& ad = RevivalRow();
  ad.Init(kHero, kHero, false, true, nullptr, true);
  ad.OnClickAd();
  // An empty result callback shows that no advertisement was asked for.
  EXPECT_FALSE(root.PluginSystem().ADProp().OnRewardResult);
  EXPECT_TRUE(On(ad.adBtn));
}

TEST_F(BattleRowsTest, AnAdvertisementRevivesAGradeOneHero) {
  // With advertisements switched off the reward comes within the click, so the test has no result
  // to deliver.
  root.ShopSystem().IsAdsFree.Value(true);
  OwnHero(kHero, 80);
  InParty(kHero, 0);
  auto& row = RevivalRow();
  row.Init(kHero, kHero, false, true, nullptr, true);
  row.adBtn->onClick.Invoke();
  // The hero returns with its whole maximum of 80, as a hero revived with gems does.
  EXPECT_EQ(party().GetHeroHp(0), 80);
}

TEST_F(BattleRowsTest, TheRevivalRowShowsItsUnitsBattleHitPointsAndCoversOnlyAFallenOne) {
  struct Case {
    const char* name;
    float hp;
    bool fallen;
    const char* text;
  };
  // Fractions are cut for the text: 0.5 reads 0, 40.7 reads 40 and 120.6 reads 120. A unit with
  // 0.5 left already counts as fallen, so the cover matches the 0 that the player sees.
  const Case cases[] = {{"fallen", 0.5f, true, "0/120"}, {"alive", 40.7f, false, "40/120"}};
  OwnHero(kHero2, 100);
  // The party stores 0 while the unit's hit points change from case to case. The "alive" case
  // would show a fallen hero if the row read the stored value.
  InParty(kHero2, 0);
  PlayerUnit& unit = FieldHero(kHero2, 0, 120.6f);
  auto& row = RevivalRow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The unit changes first and Init follows, because Init is what reads the hit points into the
    // row.
    unit.SetStat(1000, c.hp, 120.6f, 1, 1000, 1000);
    row.Init(kHero2, kHero2, false, true, nullptr, true);
    EXPECT_EQ(TextOf(row.hpText), c.text);
    EXPECT_EQ(On(row.dim), c.fallen);
    EXPECT_EQ(On(row.btnRoot), c.fallen);
  }
}

TEST_F(BattleRowsTest, AMonsterRowShowsItsGroupsStrengthAndABossFrameAboveGradeOne) {
  struct Case {
    int monster;
    bool frame;
  };
  const Case cases[] = {{kMelee, false}, {kMiddleBoss, true}, {kBoss, true}};
  Define("sp_correction_value", 100);
  auto& row = ItemBattleCharacterMonster::Build(*rows, "Monster");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.monster);
    row.InitMonster(c.monster, 3);
    EXPECT_EQ(row.Sp(), ProjectUtility::GetMonsterSp(c.monster, 3));
    // The line above compares two results of the same calculation, which would also agree at zero.
    // This one makes sure that there is a real strength to compare.
    EXPECT_GT(row.Sp(), 0);
    EXPECT_EQ(TextOf(row.spText), Kestovar::Utility::CalculateStatToString(engine::BigInteger(row.Sp())));
    EXPECT_EQ(TextOf(row.unitCountText), "3");
    EXPECT_EQ(On(row.bossFrame), c.frame);
  }
  // A monster without a row leaves the row as it was.
  row.InitMonster(99999, 1);
  // The lookup result is stored even when it is null, while the texts keep the count of the last
  // monster. Code that uses data after InitMonster has to expect null.
  EXPECT_EQ(row.data, nullptr);
  EXPECT_EQ(TextOf(row.unitCountText), "3");
}

TEST_F(BattleRowsTest, AUnitRowShowsItsLinesUpgradeLevel) {
  // The ranged line alone is raised, so a row that took its level from another line would not show
  // this 4.
  stage().UpgradeData->RangedLevel = 4;
  auto& row = ItemBattleCharacterUnit::Build(*rows, "Unit");
  row.InitUnit(kRangedUnit, 7);
  EXPECT_EQ(TextOf(row.upLevelText), SharedPopups::Format("str_lv2", 4));
  EXPECT_EQ(TextOf(row.unitCountText), "7");
  EXPECT_EQ(TextOf(row.spText), Kestovar::Utility::CalculateStatToString(
                                    engine::BigInteger(ProjectUtility::GetUnitSp(kRangedUnit, 7))));
}

}  // namespace
