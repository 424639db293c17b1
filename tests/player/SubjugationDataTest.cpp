/*
 * Checks the record of a subjugation run, which keeps heroes and their hit points in two parallel
 * lists with -1 for an empty place. Switching IsStart drives most of it: starting trims the lists
 * to five places and clears the buffs, and ending hands the hit points back to the heroes and
 * empties the list. Further tests cover lookups outside the lists, moving heroes, the run's own
 * army and chapter progress. Heroes live in the stage record, so tests that check hit points
 * register them there first.
 */
#include "data/player/HeroData.h"
#include "data/player/SubjugationData.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/SubjugationStage.h"
#include "engine/system/TimeSpan.h"
#include "tests/support/PlayerFixture.h"
#include "village/InGameBarracksSubjugationEnd.h"

namespace {

class TestSubjGround : public InGameBarracksSubjugationEnd {
 public:
  // Lets a test set how full the ground is without placing any units.
  int GroundUnitCount() const override { return walkers; }
  int walkers = 0;
};

class SubjugationDataTest : public PlayerFixture {
 protected:
  SubjugationData& subj() { return *mode().Subjugation(); }
  // A hero with that maximum and a 100-second recovery from empty.
  std::shared_ptr<HeroData> Hero(int idx, float maxHp) {
    auto row = std::make_shared<Kestovar::HeroBasicData>();
    row->idx(idx);
    row->hp(100);
    AddRow<Kestovar::HeroBasic>(row, std::to_string(idx));
    auto hero = std::make_shared<HeroData>(idx, 1, 1, 0, 0, false, HeroData::TierList{}, HeroData::TierList{},
                                           HeroData::TierList{}, std::vector<int>{}, std::vector<bool>{});
    // The maximum is set straight on the stats, so a test can pick a fraction such as 250.5
    // whatever the table row says.
    hero->stats.hp = maxHp;
    hero->stats.hpr = 100;
    stage().HeroState[idx] = hero;
    return hero;
  }
  // Both lists are replaced without checking that their lengths match, so a test can set them out
  // of step on purpose.
  void Slots(const std::vector<int>& heroes, const std::vector<int>& hps) {
    subj().HeroSlot.Clear();
    for (int h : heroes) subj().HeroSlot.Add(h);
    subj().HeroHp = hps;
  }
  std::vector<int> SlotList() { return {subj().HeroSlot.begin(), subj().HeroSlot.end()}; }
  int64_t SecondsUntilHealed(const HeroData& hero) {
    // Whole seconds only: the division drops any part of a second.
    return (hero.recoveryTime.Ticks() - TimeSystem::GetCurTime().Ticks()) / engine::TimeSpan::TicksPerSecond;
  }
  void StageRow(int order, int chapter) {
    auto row = std::make_shared<Kestovar::SubjugationStageData>();
    row->order(order);
    row->subjugation_chapter(chapter);
    AddRow<Kestovar::SubjugationStage>(row, std::to_string(order));
  }
};

TEST_F(SubjugationDataTest, ABuffHeroJoinsWithItsMaximumRoundedHalfToEven) {
  Hero(1, 250.5f);
  Hero(2, 251.5f);
  subj().AddHero(1);
  subj().AddHero(2);
  subj().AddHero(99);  // no record
  EXPECT_EQ(SlotList(), (std::vector<int>{-1, -1, -1, -1, -1, 1, 2, 99}));
  // Half goes to the even neighbour, so 250.5 gives 250 and 251.5 gives 252. Hero 99 has no record
  // but still adds a -1, which keeps both lists at eight entries. Buff heroes go behind the five
  // normal places even when those are empty.
  EXPECT_EQ(subj().HeroHp, (std::vector<int>{-1, -1, -1, -1, -1, 250, 252, -1}));
}

TEST_F(SubjugationDataTest, ABuffHeroAddsNoHitPointsWhenTheListsAreOutOfStep) {
  Hero(1, 300);
  // Now there are five slots but four hit-point entries. The hero still joins as the sixth slot,
  // but a value appended now would sit at position 4 and belong to another slot, so none is added.
  subj().HeroHp.pop_back();
  subj().AddHero(1);
  EXPECT_EQ(subj().HeroSlot.Count(), 6);
  EXPECT_EQ(subj().HeroHp.size(), 4u);
}

// A new game's record comes from no save, so nothing but its making subscribes it to its runs.
TEST_F(SubjugationDataTest, ANewGamesRecordHandsTheHitPointsBackWhenItsFirstRunEnds) {
  // Create is not called on this record. If only Create subscribed, switching the run off below
  // would hand nothing back.
  SubjugationData fresh;
  auto a = Hero(1, 240);
  fresh.HeroSlot.Set(0, 1);
  fresh.HeroHp[0] = 120;
  fresh.IsStart.Value(true);
  fresh.IsStart.Value(false);
  EXPECT_EQ(a->CurHp, 120);
  EXPECT_EQ(fresh.HeroHp[0], -1);
}

TEST_F(SubjugationDataTest, EndingARunHandsTheHitPointsBackAndDropsTheFallen) {
  auto a = Hero(1, 240), b = Hero(2, 200), c = Hero(3, 200), d = Hero(5, 200);
  Slots({1, 2, 3, -1, 5}, {120, 0, 35, -1, 80});
  subj().Create();
  subj().IsStart.Value(true);
  // The buffs are set after the start because starting a run clears them, and the check below is
  // about the end doing so too.
  subj().BuffIdxs = {4, 8};
  subj().IsStart.Value(false);

  EXPECT_EQ(a->CurHp, 120);
  // Hero 1 returns with 120 of 240, so half of the 100-second recovery is left.
  EXPECT_EQ(SecondsUntilHealed(*a), 50);
  EXPECT_EQ(c->CurHp, 35);
  EXPECT_EQ(d->CurHp, 80);
  // A hero at 0 counts as fallen: it returns with 1 hit point, waits the full 100 seconds and
  // loses its slot. The others keep theirs for the next run.
  EXPECT_EQ(b->CurHp, 1);
  EXPECT_EQ(SecondsUntilHealed(*b), 100);
  EXPECT_TRUE(b->IsRecoveryNow.Value());
  EXPECT_EQ(SlotList(), (std::vector<int>{1, -1, 3, -1, 5}));
  EXPECT_EQ(subj().HeroHp, (std::vector<int>(5, -1)));
  EXPECT_TRUE(subj().BuffIdxs.empty());
}

TEST_F(SubjugationDataTest, StartingARunCutsTheSlotsBackToFive) {
  // Places six and seven stand for buff heroes of an earlier run. The cut keeps the first five of
  // each list in order.
  Slots({1, 2, 3, 4, 5, 6, 7}, {10, 20, 30, 40, 50, 60, 70});
  subj().BuffIdxs = {3};
  subj().Create();
  subj().IsStart.Value(true);
  EXPECT_EQ(SlotList(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(subj().HeroHp, (std::vector<int>{10, 20, 30, 40, 50}));
  EXPECT_TRUE(subj().BuffIdxs.empty());
}

// The two lists can differ in length (a run saved mid-way, a buff hero without hit points): each
// is cut on its own, and a hero with no hit-point entry keeps its state.
TEST_F(SubjugationDataTest, ListsOfDifferentLengthsAreTrimmedEachOnItsOwn) {
  auto a = Hero(1, 200), b = Hero(2, 200);
  Slots({1, 2, -1, -1, -1, 8, 9}, {50});
  subj().Create();
  subj().IsStart.Value(true);
  EXPECT_EQ(SlotList(), (std::vector<int>{1, 2, -1, -1, -1}));
  // A list that is already short is only trimmed, not filled up to five.
  EXPECT_EQ(subj().HeroHp, std::vector<int>{50});

  subj().HeroHp = {50, 60, 70, 80, 90, 100, 110};
  subj().HeroSlot.Add(8);
  subj().IsStart.Value(false);
  // The seven entries are cut to five as well, and the buff hero 8 is gone from the slots again.
  EXPECT_EQ(subj().HeroHp, (std::vector<int>(5, -1)));
  EXPECT_EQ(SlotList(), (std::vector<int>{1, 2, -1, -1, -1}));
  EXPECT_EQ(a->CurHp, 50);
  EXPECT_EQ(b->CurHp, 60);
  EXPECT_EQ(log.Errors(), 0);

  Slots({1, 2, -1, -1, -1}, {70});
  subj().IsStart.Value(true);
  subj().IsStart.Value(false);
  // Hero 1 takes the 70 and hero 2 has no entry. GetHeroHp would answer 0 for that place, the same
  // number as a fallen hero, so ending a run has to tell a missing entry from a stored 0 or hero 2
  // would lose its slot.
  EXPECT_EQ(a->CurHp, 70);
  EXPECT_EQ(b->CurHp, 60) << "no entry: the hero keeps its state";
  EXPECT_EQ(SlotList(), (std::vector<int>{1, 2, -1, -1, -1}));
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(SubjugationDataTest, ARecordLoadedIdleKeepsItsSlotsAndHitPoints) {
  auto a = Hero(1, 200);
  a->CurHp = 200;
  Slots({1, 2, -1, -1, -1}, {-1, -1, -1, -1, -1});
  // The run is off at this point, and Create must not take that for the end of a run: the stored
  // -1 entries would otherwise reach the heroes.
  subj().Create();
  EXPECT_EQ(SlotList(), (std::vector<int>{1, 2, -1, -1, -1}));
  EXPECT_EQ(a->CurHp, 200);

  subj().IsStart.Value(true);
  subj().Create();  // the loader's Create after a saved run does not end it
  EXPECT_TRUE(subj().IsStart.Value());
  EXPECT_EQ(SlotList(), (std::vector<int>{1, 2, -1, -1, -1}));
}

TEST_F(SubjugationDataTest, SlotsAndHitPointsOutsideTheListsAnswerEmpty) {
  Slots({4, -1, 6, -1, -1}, {1, 2, 3, 4, 5});
  EXPECT_EQ(subj().GetHeroSlot(2), 6);
  EXPECT_EQ(subj().GetHeroSlot(5), -1);
  // Positions outside the lists give -1 for a slot and 0 for hit points, and writes there are
  // ignored. None of this logs an error.
  EXPECT_EQ(subj().GetHeroSlot(-1), -1);
  EXPECT_EQ(subj().GetHeroHp(4), 5);
  EXPECT_EQ(subj().GetHeroHp(5), 0);
  EXPECT_EQ(subj().GetHeroHp(-1), 0);
  subj().SetHeroHp(5, 9);
  subj().SetHeroHp(-1, 9);
  subj().SetHeroHp(1, 9);
  EXPECT_EQ(subj().HeroHp, (std::vector<int>{1, 9, 3, 4, 5}));
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(SubjugationDataTest, HeroesMoveBetweenSlots) {
  subj().EnterSlot(4, 0);
  subj().EnterSlot(4, 3);
  EXPECT_EQ(SlotList(), (std::vector<int>{-1, -1, -1, 4, -1}));
  EXPECT_EQ(subj().FindHeroIndex(4), 3);
  EXPECT_FALSE(subj().IsSlotEmpty());
  // The argument is a hero, not a slot number. Hero 7 is in no slot, so hero 4 stays until the
  // next call.
  subj().OutSlot(7);
  subj().OutSlot(4);
  EXPECT_TRUE(subj().IsSlotEmpty());
  EXPECT_TRUE(subj().IsEmptyHeroSlot());
  EXPECT_EQ(subj().FindHeroIndex(4), -1);
}

TEST_F(SubjugationDataTest, UnitsJoinOnlyWithAVillageGround) {
  // Unlike the stage army, this one refuses the unit altogether when there is no village, so
  // nothing is stored.
  EXPECT_FALSE(subj().AddUnit(101, 1, true));
  EXPECT_EQ(subj().UnitList.Count(), 0);

  LoadVillage();
  auto* ground = AddSubjugationGround<TestSubjGround>();
  EXPECT_TRUE(subj().AddUnit(101, 1, true));
  ground->walkers = 40;
  // On a full ground the result is false, but the unit has joined the list, which now holds two.
  EXPECT_FALSE(subj().AddUnit(102, 1, false));
  EXPECT_EQ(subj().UnitList.Count(), 2);
}

TEST_F(SubjugationDataTest, FreeArmyPlacesComeFromTheDefineMaximum) {
  // The key has to be spelt exactly as it is looked up. With a maximum of 30 and 12 units held, 18
  // places are free.
  Define("subjugation_produce_unit_max_vlaue", 30);
  for (int i = 0; i < 12; ++i) subj().UnitList.Add(101);
  EXPECT_EQ(subj().GetUnitEnoughCount(), 18);
}

TEST_F(SubjugationDataTest, ChapterProgressFollowsTheStageTable) {
  StageRow(1, 1);
  StageRow(2, 1);
  StageRow(3, 2);
  EXPECT_EQ(subj().GetCurEra(1), 1);
  // A chapter without an entry starts at its first stage.
  EXPECT_EQ(subj().GetNextStageIdx(1), 1);

  // SetClearStage changes an entry that exists and does not add one, so the test has to put the
  // first entry in by hand.
  subj().SetClearStage(1, 2);  // no entry yet: nothing
  EXPECT_TRUE(subj().ClearStage.empty());
  subj().ClearStage.push_back({1, 1});
  EXPECT_EQ(subj().GetCurEra(1), 1);
  // With stage 1 cleared, the next row of chapter 1 is 2. After 3 there is no further row, and
  // -999 is the answer for no next stage.
  EXPECT_EQ(subj().GetNextStageIdx(1), 2);
  subj().SetClearStage(1, 3);
  EXPECT_EQ(subj().ClearStage[0].stageIdx, 3);
  EXPECT_EQ(subj().GetCurEra(1), 3);
  EXPECT_EQ(subj().GetNextStageIdx(1), -999);
}

TEST_F(SubjugationDataTest, WithoutTheStageTableChaptersStartAtOne) {
  // The entry is for chapter 1 while the questions are about chapter 2, so neither an entry nor a
  // table can help. The answers fall back to 1 and -999 without an error.
  subj().ClearStage.push_back({1, 4});
  EXPECT_EQ(subj().GetCurEra(2), 1);
  EXPECT_EQ(subj().GetNextStageIdx(2), -999);
  EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
