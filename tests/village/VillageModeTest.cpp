/*
 * Runs the village mode through loading, producing, unloading and shaking over the fixture's
 * tables. The army tests write unit records into the player data, call Start to register and load
 * a fresh mode, then step the harness until the expected number of walkers is active. The records
 * belong to the player data and not to the mode, so they survive UnLoad and a second Start.
 * Walkers arrive over several frames, so their number is awaited with StepUntil, and extra steps
 * afterwards show that no more come.
 */
#include <gtest/gtest.h>

#include "data/player/IUserDataMode.h"
#include "data/player/SubjugationData.h"
#include "data/player/UnitData.h"
#include "engine/tween/TweenAnimation.h"
#include "tests/village/VillageFixture.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGameBarracksSubjugationEnd.h"

namespace {

class VillageModeTest : public VillageFixture {
 protected:
  void Army(int n, int uid = 1101, int barracks = 1) {
    for (int i = 0; i < n; ++i) stage().UnitList.Add(std::make_shared<UnitData>(uid, barracks, i));
  }
  // The village mode starts as its scene would start it and its stage arrives.
  InGameStage& Start() {
    // Replaces a mode left by an earlier call, which the assignment destroys after the new one is
    // built.
    village = std::make_unique<TestTycoon>();
    root.InGameSystem().RegisteInGame(village.get());
    village->Load();
    EXPECT_TRUE(h.StepUntil([&] { return village->curInGameStage.get() != nullptr; }, 1));
    return *village->curInGameStage;
  }
  // Counts walker objects by name, pooled ones included: 80 while only 40 are active.
  size_t Walkers() const { return h.FindAll("InGameBeggar").size(); }
  int OnGround() const {
    int n = 0;
    // stage() is not const; the cast only lets this counter read through it.
    for (const auto& unit : const_cast<VillageModeTest*>(this)->stage().UnitList) n += unit->onGround ? 1 : 0;
    return n;
  }
};

TEST_F(VillageModeTest, TheSavedArmyFillsTheGroundUpToItsLimitAndTheRestWaitsWithoutAWalker) {
  Army(47);
  InGameStage& st = Start();
  ASSERT_TRUE(h.StepUntil([&] { return village->activeObjs.size() == 40; }, 2));
  h.Step(3);
  EXPECT_EQ(Walkers(), 80u);  // instantiated once, none more
  EXPECT_EQ(village->activeObjs.size(), 40u);
  EXPECT_EQ(st.barracksEnd->GroundUnitCount(), 40);
  for (const auto& walker : village->activeObjs) EXPECT_EQ(walker->CurState(), InGameBeggar::State::Idle);
  EXPECT_EQ(OnGround(), 40);
  // Places go in list order: of 47 units, records 0 to 39 get one and 40 to 46 wait.
  for (int i = 40; i < 47; ++i) EXPECT_FALSE(stage().UnitList[i]->onGround);
}

TEST_F(VillageModeTest, TheSubjugationArmyStandsOnItsGroundOnThePathsOfItsFloorsPlusThree) {
  mode().Subjugation()->UnitList.Add(1101);
  mode().Subjugation()->UnitList.Add(2101);
  mode().Subjugation()->UnitList.Add(3101);
  InGameStage& st = Start();
  ASSERT_TRUE(h.StepUntil([&] { return village->activeObjs.size() == 3; }, 2));
  EXPECT_EQ(st.barracksSubjEnd->GroundUnitCount(), 3);
  EXPECT_EQ(st.barracksEnd->GroundUnitCount(), 0);
  for (int i = 0; i < 3; ++i) {
    // Floor 2 has order 1, so its unit 2101 at i = 1 takes path 1 + 3 = 4; the numbers 0 to 2
    // belong to the main ground.
    EXPECT_EQ(village->activeObjs[i]->SpawnBarracksOrder(), i + 3);
    EXPECT_EQ(village->activeObjs[i]->CurState(), InGameBeggar::State::Idle);
  }
}

TEST_F(VillageModeTest, WithThreeFloorsOpenBothFullGroundsShowOnceThePoolHasServedEveryRequest) {
  OpenFloors(3);
  Army(40);
  for (int i = 0; i < 40; ++i) mode().Subjugation()->UnitList.Add(2101);
  InGameStage& st = Start();
  // 40 + 40 walkers use up the whole pool of 80, so a single surplus request would still be
  // waiting at the last check.
  ASSERT_TRUE(h.StepUntil([&] { return village->activeObjs.size() == 80; }, 3));
  EXPECT_EQ(st.barracksEnd->GroundUnitCount(), 40);
  EXPECT_EQ(st.barracksSubjEnd->GroundUnitCount(), 40);
  EXPECT_EQ(village->objectPool->WaitingCount(), 0);
}

TEST_F(VillageModeTest, AProducedWalkerIsTheFirstActiveOneUntilItsEndReturnsIt) {
  Start();
  // With the pool filled, CreateProduct is served at once, so the walker can be read below without
  // another step.
  ASSERT_TRUE(h.StepUntil([&] { return Walkers() == 80; }, 2));
  h.Step(1);
  EXPECT_EQ(village->GetActiveProduct(0), nullptr);
  EXPECT_EQ(village->GetActiveProduct(-1), nullptr);
  village->CreateProduct(1101, 1);
  InGameBeggar* walker = village->GetActiveProduct(0);
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ(village->GetActiveProduct(1), nullptr);
  walker->SleepBeggar(false);
  h.Step(1);
  EXPECT_EQ(village->GetActiveProduct(0), nullptr);
  EXPECT_FALSE(walker->gameObject().activeSelf());
}

TEST_F(VillageModeTest, UnLoadReleasesTheWalkersTheStageAndThePoolAndASecondLoadAsksForNothing) {
  Army(5);
  Start();
  ASSERT_TRUE(h.StepUntil([&] { return village->activeObjs.size() == 5; }, 2));
  // The stage is already there, so this call must not build a second one.
  village->Load();
  h.Step(2);
  EXPECT_EQ(h.FindAll("StageBG_01").size(), 1u);
  village->UnLoad();
  h.Step(1);
  EXPECT_EQ(Walkers(), 0u);
  EXPECT_TRUE(h.FindAll("StageBG_01").empty());
  EXPECT_TRUE(village->activeObjs.empty());
  // The next village start has walkers of its own only.
  Start();
  ASSERT_TRUE(h.StepUntil([&] { return village->activeObjs.size() == 5; }, 2));
  h.Step(2);
  // A pool that had survived UnLoad would make this 160.
  EXPECT_EQ(Walkers(), 80u);
}

TEST_F(VillageModeTest, AStageObjectWithoutItsComponentRunsNoLayoutNoChainAndNoPool) {
  h.catalog().RegisterTemplate("StageBG_01", "StageBG_01", [](engine::GameObject&) {});
  Army(5);
  // Start is not used here, as it waits for a stage that this template never provides.
  village = std::make_unique<TestTycoon>();
  root.InGameSystem().RegisteInGame(village.get());
  village->Load();
  h.Step(5);
  EXPECT_EQ(village->curInGameStage.get(), nullptr);
  EXPECT_EQ(Walkers(), 0u);
  EXPECT_FALSE(root.InGameSystem().firstInit);
}

TEST_F(VillageModeTest, AShakeDuringAShakeStartsOverFromItsBeginning) {
  auto& shake = engine::GameObject::Create("Rig")->AddComponent<engine::tween::TweenAnimation>();
  shake.type = engine::tween::TweenAnimation::Type::ShakePosition;
  shake.duration = 0.4f;
  shake.autoPlay = false;
  shake.autoKill = false;
  h.Step(1);
  village = std::make_unique<TestTycoon>();
  village->cameraTween = &shake;
  village->ShakeCamera();
  h.StepSeconds(0.2);
  EXPECT_GT(shake.tween().Elapsed(), 0.15f);
  village->ShakeCamera();
  EXPECT_LT(shake.tween().Elapsed(), 0.01f);
  h.StepSeconds(0.1);
  // Read 0.1 s after the restart; without one the tween would stand near 0.3 s.
  EXPECT_LT(shake.tween().Elapsed(), 0.15f);
}

}  // namespace
