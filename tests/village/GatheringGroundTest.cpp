#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/effects/EffectSystem.h"
#include "data/player/UnitData.h"
#include "tests/village/GroundFixture.h"
#include "village/InGameBeggar.h"

// The gathering grounds keep their walkers in step with their armies.

namespace {

class GatheringGroundTest : public GroundFixture {
 protected:
  // An army unit that joined without a place.
  std::shared_ptr<UnitData> Waiting(int idx) {
    auto unit = std::make_shared<UnitData>(idx, 1, stage().UnitList.Count());
    stage().UnitList.Add(unit);
    return unit;
  }
  // The subjugation army's entries, standing on its ground after a rebuild.
  void SubjugationArmy(InGameStage& st, const std::vector<int>& entries, int expected) {
    for (int idx : entries) subj().UnitList.Add(idx);
    st.barracksSubjEnd->RefreshUnitGround();
    EXPECT_TRUE(h.StepUntil([&] { return st.barracksSubjEnd->GroundUnitCount() == expected; }, 2));
  }
};

TEST_F(GatheringGroundTest, ARemovedPlacedUnitHandsItsPlaceToAWaitingUnitOrItsWalkerGoes) {
  // A waiting unit of the same kind keeps the walker as it is, even behind one of another kind; one
  // of another kind turns the walker into it; without one (or with only a unit of idx 0) it goes.
  struct Case {
    const char* name;
    std::vector<int> waiting;
    int takesPlace;   // index into waiting, -1 for none
    int walkerShows;  // 0: the walker ends
  } cases[] = {
      {"same kind", {2101, 1101}, 1, 1101},
      {"other kind", {2101}, 0, 2101},
      {"none", {}, -1, 0},
      {"only idx 0", {0}, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InGameStage& st = LaidOutStage();
    ArmyOnGround(st, 1);
    std::shared_ptr<UnitData> placed = stage().UnitList[0];
    ASSERT_TRUE(placed->onGround);
    std::vector<std::shared_ptr<UnitData>> waiting;
    for (int idx : c.waiting) waiting.push_back(Waiting(idx));
    InGameBeggar* walker = Ground(st).groundUnitList.front().get();
    const int effectsOut = root.EffectSystem().OutCount();

    stage().UnitList.Remove(placed);
    h.Step(2);
    for (int i = 0; i < static_cast<int>(waiting.size()); ++i)
      EXPECT_EQ(waiting[i]->onGround, i == c.takesPlace);
    if (c.walkerShows) {
      ASSERT_EQ(Ground(st).groundUnitList.size(), 1u);
      EXPECT_EQ(Ground(st).groundUnitList.front().get(), walker);
      EXPECT_EQ(walker->UnitIdx(), c.walkerShows);
      EXPECT_TRUE(walker->IsGroundUnit());
      EXPECT_EQ(walker->CurState(), InGameBeggar::State::Idle);
    } else {
      EXPECT_TRUE(Ground(st).groundUnitList.empty());
      EXPECT_FALSE(walker->gameObject().activeSelf());
      // No "+1" for a unit that left.
      EXPECT_EQ(root.EffectSystem().OutCount(), effectsOut);
    }
    // The next case gets a stage of its own.
    stage().UnitList.Clear();
    engine::Destroy(&st.gameObject());
    h.Step(1);
  }
}

TEST_F(GatheringGroundTest, RemovingAUnitWithoutAPlaceChangesNothingOnTheGround) {
  InGameStage& st = LaidOutStage();
  ArmyOnGround(st, 2);
  auto waiting = Waiting(2101);
  stage().UnitList.Remove(waiting);
  h.Step(2);
  EXPECT_EQ(WalkersOut(Ground(st)), 2);
  for (const auto& walker : Ground(st).groundUnitList) EXPECT_EQ(walker->UnitIdx(), 1101);
}

TEST_F(GatheringGroundTest, AResearchTurnsEveryWalkerOfItsTypeIntoTheNewUnitInPlace) {
  for (int idx : {201, 250, 203, 300}) Unit(idx, 1, -1, 1000, 500);
  InGameStage& st = LaidOutStage();
  for (int idx : {201, 250, 300}) stage().UnitList.Add(std::make_shared<UnitData>(idx, 1, 0));
  Ground(st).RefreshUnitGround();
  ASSERT_TRUE(h.StepUntil([&] { return Ground(st).GroundUnitCount() == 3; }, 2));
  const auto before = Ground(st).groundUnitList;

  stage().UpgradeUnit(203);
  h.Step(2);
  ASSERT_EQ(Ground(st).groundUnitList, before);
  std::vector<int> shown;
  for (const auto& walker : Ground(st).groundUnitList) shown.push_back(walker->UnitIdx());
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<int>{203, 203, 300}));
  for (const auto& unit : stage().UnitList) EXPECT_EQ(unit->idx, unit->idx / 100 == 2 ? 203 : 300);
}

TEST_F(GatheringGroundTest, AResetOfTheArmyEndsEveryWalkerAndEmptiesTheList) {
  InGameStage& st = LaidOutStage();
  ArmyOnGround(st, 5);
  const auto walkers = Ground(st).groundUnitList;
  stage().UnitList.Clear();
  EXPECT_TRUE(Ground(st).groundUnitList.empty());
  h.Step(2);
  for (const auto& walker : walkers) EXPECT_FALSE(walker->gameObject().activeSelf());
}

TEST_F(GatheringGroundTest, ARebuildShowsTheFirstFortyUnitsAndFlagsExactlyThoseAsPlaced) {
  InGameStage& st = LaidOutStage();
  for (int i = 0; i < 55; ++i) {
    auto unit = std::make_shared<UnitData>(i < 40 ? 1101 : 2101, 1, i);
    // Flags left over from before the battle.
    unit->onGround = true;
    stage().UnitList.Add(unit);
  }
  Ground(st).RefreshUnitGround();
  ASSERT_TRUE(h.StepUntil([&] { return Ground(st).GroundUnitCount() == 40; }, 2));
  h.Step(2);
  EXPECT_EQ(Ground(st).GroundUnitCount(), 40);
  for (int i = 0; i < 55; ++i) EXPECT_EQ(stage().UnitList[i]->onGround, i < 40) << i;
  for (const auto& walker : Ground(st).groundUnitList) EXPECT_EQ(walker->UnitIdx(), 1101);

  // A unit without a place leaves: no walker of the army ends for it.
  stage().UnitList.RemoveAt(50);
  h.Step(2);
  EXPECT_EQ(WalkersOut(Ground(st)), 40);
  // A rebuild of an empty army only clears the ground.
  stage().UnitList.Clear();
  Ground(st).RefreshUnitGround();
  h.Step(2);
  EXPECT_EQ(Ground(st).GroundUnitCount(), 0);
}

TEST_F(GatheringGroundTest, ThreeUnitsBoughtAtThirtyNineArrivedWalkersAllGetAPlace) {
  InGameStage& st = LaidOutStage();
  ArmyOnGround(st, 39);
  // Bought in the same second: none has arrived yet when the next is asked about.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(stage().AddUnit(1101, 1, false));
  for (int i = 0; i < 3; ++i) {
    village->CreateProduct(1101, 1, [](InGameBeggar* w) { w->IsGroundUnit(true); });
  }
  ASSERT_TRUE(h.StepUntil([&] { return Ground(st).GroundUnitCount() == 42; }, 5));
  EXPECT_FALSE(stage().AddUnit(1101, 1, false));
}

TEST_F(GatheringGroundTest, ASubjugationRebuildShowsFortyOfFortyFiveAndRemovalsBelowFortyTakeWalkers) {
  InGameStage& st = LaidOutStage();
  InGameBarracksSubjugationEnd& ground = *st.barracksSubjEnd;
  std::vector<int> army(45, 1101);
  army[41] = 2101;
  SubjugationArmy(st, army, 40);
  for (const auto& walker : ground.groundUnitList) EXPECT_EQ(walker->SpawnBarracksOrder(), 3);

  // 44, 43, 42, 41, 40 left: the ground keeps all its walkers.
  for (int left = 44; left >= 40; --left) subj().UnitList.RemoveAt(0);
  h.Step(2);
  EXPECT_EQ(WalkersOut(ground), 40);
  // 39 left: the first walker of the removed index goes, the others stay.
  InGameBeggar* first = ground.groundUnitList.front().get();
  subj().UnitList.RemoveAt(0);
  h.Step(2);
  EXPECT_EQ(ground.GroundUnitCount(), 39);
  EXPECT_FALSE(first->gameObject().activeSelf());
  // A removed index without a walker on the ground changes nothing.
  const int at = subj().UnitList.IndexOf(2101);
  ASSERT_GE(at, 0);
  subj().UnitList.RemoveAt(at);
  subj().UnitList.Add(3101);
  subj().UnitList.RemoveAt(subj().UnitList.Count() - 1);
  h.Step(2);
  EXPECT_EQ(ground.GroundUnitCount(), 39);
  // The next removal of a shown index takes its first walker.
  subj().UnitList.RemoveAt(0);
  h.Step(2);
  EXPECT_EQ(ground.GroundUnitCount(), 38);
}

TEST_F(GatheringGroundTest, ASubjugationRebuildSkipsAnIndexWithoutARowWhichStillUsesAPlace) {
  InGameStage& st = LaidOutStage();
  std::vector<int> army(41, 1101);
  army[0] = 7777;
  SubjugationArmy(st, army, 39);
  h.Step(2);
  EXPECT_EQ(st.barracksSubjEnd->GroundUnitCount(), 39);
}

TEST_F(GatheringGroundTest, ASubjugationUnitBoughtWhileFortyWalkersStandEndsWithPlusOne) {
  InGameStage& st = LaidOutStage();
  SubjugationArmy(st, std::vector<int>(40, 1101), 40);
  const bool placed = subj().AddUnit(1101, 1, false);
  EXPECT_FALSE(placed);
  InGameBeggar* walker = nullptr;
  village->CreateProduct(
      1101, 1,
      [&](InGameBeggar* w) {
        walker = w;
        w->IsGroundUnit(placed);
      },
      true);
  ASSERT_TRUE(h.StepUntil([&] { return walker != nullptr; }, 1));
  const int effectsOut = root.EffectSystem().OutCount();
  ASSERT_TRUE(h.StepUntil([&] { return walker->CurState() == InGameBeggar::State::Sleep; }, 5));
  h.Step(1);
  EXPECT_EQ(root.EffectSystem().OutCount(), effectsOut + 1);
  EXPECT_EQ(st.barracksSubjEnd->GroundUnitCount(), 40);
}

}  // namespace
