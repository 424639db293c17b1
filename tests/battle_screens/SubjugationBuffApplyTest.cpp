// What a chosen subjugation buff does to the run: battle buffs join the run's list, heals top up the
// slotted living heroes, count buffs bring heroes back or in, unit count buffs grow the army.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle_screens/PopupSubjugationBuff.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/SubjugationData.h"
#include "data/player/UpgradeData.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/SubjugationBuff.h"
#include "tests/support/BattleFixture.h"

namespace {

// Checks how PopupSubjugationBuff::ApplyBuffIdx changes the run's data, without opening the popup.
// A test writes buff rows and owned heroes, seats some of them, applies a buff by its index and
// reads the party's lists back. HeroSlot and HeroHp belong together by position, so Seat clears
// and fills both. This constant, as a row's property type, lifts the grade filter.
constexpr int kAnyGrade = -999;

class SubjugationBuffApplyTest : public BattleFixture {
 protected:
  // Starts with no hero seated, so the slots hold only what Seat or a buff puts there.
  SubjugationBuffApplyTest() { party().HeroSlot.Clear(); }

  SubjugationData& party() { return *mode().Subjugation(); }

  // The columns work together. For character type 2, buff type 3 heals by value percent and buff
  // type 4 brings in value heroes, with the property type as grade filter. For character type 1,
  // buff type 4 adds value units and the property type names the barracks.
  void Buff(int idx, int character, int property, int buffType, int value) {
    auto row = std::make_shared<Kestovar::SubjugationBuffData>();
    row->idx(idx);
    row->character_type(character);
    row->property_type(property);
    row->buff_type(buffType);
    row->buff_value(value);
    row->buff_choice_location(1);
    row->rate(1);
    AddRow<Kestovar::SubjugationBuff>(row, std::to_string(idx));
  }
  // A hero row of the grade, owned with the stat hit points and unlocked.
  void OwnedHero(int idx, int grade, float statHp, int hpBonusThousandths = 0, bool locked = false) {
    Hero(idx, 1, "Hero_10101", hpBonusThousandths);
    Kestovar::PlayerContext::Table<Kestovar::HeroBasic>()->GetData(idx)->grade(grade);
    auto hero = OwnHero(idx, statHp);
    hero->IsLock = locked;
  }
  // Hit points of 0 mean a fallen hero, who keeps the slot.
  void Seat(const std::vector<std::pair<int, int>>& heroAndHp) {
    party().HeroSlot.Clear();
    party().HeroHp.clear();
    for (const auto& [hid, hp] : heroAndHp) {
      party().HeroSlot.Add(hid);
      party().HeroHp.push_back(hp);
    }
  }
  std::vector<int> Slots() { return {party().HeroSlot.begin(), party().HeroSlot.end()}; }
};

TEST_F(SubjugationBuffApplyTest, BattleBuffsJoinTheRunsListAndAMissingRowChangesNothing) {
  Buff(1, 1, kAnyGrade, 1, 10);
  Buff(2, 1, kAnyGrade, 2, 15);
  PopupSubjugationBuff::ApplyBuffIdx(1);
  PopupSubjugationBuff::ApplyBuffIdx(2);
  // No row has index 77, so the list must stay as it was.
  PopupSubjugationBuff::ApplyBuffIdx(77);
  EXPECT_EQ(party().BuffIdxs, (std::vector<int>{1, 2}));
}

TEST_F(SubjugationBuffApplyTest, AHealTopsUpLivingSlotsOfTheGradeUpToTheStatHitPoints) {
  struct Case {
    const char* name;
    int buffGrade;  // property type of the buff
    float statHp;
    int bonusThousandths;
    int slotHp;
    int percent;
    int expected;
  };
  // In the first case the bonus of 50000 thousandths adds 50 to 800; 10 percent of 850 is 85, and
  // 300 + 85 gives 385. In the capped case 900 + 200 would be 1100 and stops at 1000. Property
  // type 4 matches the grade 1 hero, 5 does not.
  const Case cases[] = {
      {"skill bonus counts in the heal", kAnyGrade, 800, 50000, 300, 10, 385},
      {"plain heal", kAnyGrade, 1000, 0, 500, 20, 700},
      {"capped at the stat hit points", kAnyGrade, 1000, 0, 900, 20, 1000},
      {"a fallen hero is not healed", kAnyGrade, 1000, 0, 0, 50, 0},
      {"the hero's own grade", 4, 1000, 0, 500, 20, 700},
      {"another grade", 5, 1000, 0, 500, 20, 500},
  };
  int buffIdx = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own hero and buff index, the first one hero 20110 and buff 11, so no row
    // is shared between cases.
    const int hid = 20100 + buffIdx;
    OwnedHero(hid, 1, c.statHp, c.bonusThousandths);
    Buff(++buffIdx, 2, c.buffGrade, 3, c.percent);
    Seat({{hid, c.slotHp}});
    PopupSubjugationBuff::ApplyBuffIdx(buffIdx);
    EXPECT_EQ(party().GetHeroHp(0), c.expected);
  }
}

TEST_F(SubjugationBuffApplyTest, ACountBuffWithTooFewCandidatesTakesEachRevivingTheFallenAndAddingTheRest) {
  constexpr int kFallen = 20001, kAlive = 20002, kBench = 20003, kLocked = 20004, kOther = 20005;
  OwnedHero(kFallen, 1, 800, 50000);
  OwnedHero(kAlive, 1, 900);
  OwnedHero(kBench, 1, 700.5f);
  OwnedHero(kLocked, 1, 600, 0, true);
  OwnedHero(kOther, 2, 600);
  Seat({{kFallen, 0}, {kAlive, 400}});
  Buff(30, 2, 4, 4, 5);  // grade 1 heroes, five of them
  // Five are wanted but only two qualify. The fallen hero returns in the old slot with 800 + 50 =
  // 850, and the bench hero is appended with 700.5 cut to 700. The living one keeps 400; the
  // locked one and the grade 2 one stay out.
  PopupSubjugationBuff::ApplyBuffIdx(30);
  EXPECT_EQ(Slots(), (std::vector<int>{kFallen, kAlive, kBench}));
  EXPECT_EQ(party().HeroHp, (std::vector<int>{850, 400, 700}));
}

TEST_F(SubjugationBuffApplyTest, ACountBuffWithEnoughCandidatesPicksThatManyWithoutRepeats) {
  const std::vector<int> bench = {20011, 20012, 20013, 20014};
  for (int hid : bench) OwnedHero(hid, 1, 500);
  Buff(31, 2, kAnyGrade, 4, 2);
  // Any two of the four are accepted, so the pick is repeated to give a duplicate the chance to
  // show. Seating nobody first makes all four candidates again.
  for (int run = 0; run < 10; ++run) {
    Seat({});
    PopupSubjugationBuff::ApplyBuffIdx(31);
    std::vector<int> slots = Slots();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_NE(slots[0], slots[1]);
    for (int hid : slots) EXPECT_NE(std::find(bench.begin(), bench.end(), hid), bench.end());
  }
}

// Living slotted heroes are no candidates, and a count buff does not heal them either: they stay
// at 300 although their stat is 500.
TEST_F(SubjugationBuffApplyTest, AnAnyGradeCountBuffWithOnlyTheLivingSlottedHeroesChangesNothing) {
  std::vector<std::pair<int, int>> seated;
  for (int i = 0; i < 5; ++i) {
    OwnedHero(20021 + i, 1 + i % 3, 500);
    seated.push_back({20021 + i, 300});
  }
  Seat(seated);
  Buff(32, 2, kAnyGrade, 4, 2);
  PopupSubjugationBuff::ApplyBuffIdx(32);
  EXPECT_EQ(party().HeroSlot.Count(), 5);
  EXPECT_EQ(party().HeroHp, std::vector<int>(5, 300));
}

// Only the barracks of type 1 has a researched unit, so buff 40 adds three copies and buff 41 adds
// none.
TEST_F(SubjugationBuffApplyTest, AUnitCountBuffAppendsCopiesOfTheBarracksBestUnitOrNothingWithoutResearch) {
  stage().UpgradeData->ResearchComplete(kMeleeUnit);
  party().UnitList.Clear();
  Buff(40, 1, 1, 4, 3);
  Buff(41, 1, 2, 4, 3);
  PopupSubjugationBuff::ApplyBuffIdx(40);
  PopupSubjugationBuff::ApplyBuffIdx(41);
  EXPECT_EQ(std::vector<int>(party().UnitList.begin(), party().UnitList.end()),
            std::vector<int>(3, kMeleeUnit));
}

}  // namespace
