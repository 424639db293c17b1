/*
 * Follows walkers handed out by the village mode along a stage path until they stand idle on the
 * ground, return to the pool or change into another unit. A stage is laid out first, because the
 * walkers take their paths from it. Walker then creates one and waits for its model, and
 * SecondsToArrive steps frames until it has left Run. Tests of idle movement overwrite the
 * walker's direction and timers to control what the next frame does.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/PlayerUnit.h"
#include "core/effects/EffectSystem.h"
#include "data/player/UnitData.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/spatial/SplinePathFollower.h"
#include "engine/time/Time.h"
#include "tests/village/VillageFixture.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGamePath.h"

namespace {

class VillageWalkerTest : public VillageFixture {
 protected:
  // A walker of unit uid from floor 0, handed out by the village mode; ground tells whether it has
  // a place. Steps until its model has loaded.
  InGameBeggar& Walker(int uid, bool ground, bool subjugation = false) {
    // The callback writes this local through a reference, so the helper must not return before the
    // callback has run; StepUntil allows it one second.
    InGameBeggar* loaded = nullptr;
    village->CreateProduct(
        uid, 1,
        [&](InGameBeggar* w) {
          loaded = w;
          // Set as soon as the walker is handed out, because on arrival this flag decides between
          // staying on the ground and ending.
          w->IsGroundUnit(ground);
        },
        subjugation);
    EXPECT_TRUE(h.StepUntil([&] { return loaded != nullptr; }, 1));
    return *loaded;
  }
  // Seconds (of the frame clock, not the game's scaled time) until the walker has left Run.
  double SecondsToArrive(InGameBeggar& walker) {
    // The game's clock would hide the time scale: at scale 0.5 it would still count 2 seconds for
    // a walk that takes 4 on the frame clock.
    const double start = engine::Time::unscaledTime();
    EXPECT_TRUE(h.StepUntil([&] { return walker.CurState() != InGameBeggar::State::Run; }, 10));
    return engine::Time::unscaledTime() - start;
  }
  bool Turned(const InGameBeggar& walker) {
    // Allows a small error, since angles read back from a rotation are rarely exact.
    return std::abs(walker.CharacterRoot->localEulerAngles().y - 180) < 0.01f;
  }
};

TEST_F(VillageWalkerTest, AWalkTakesTheInverseOfTheSpeedWhateverThePathAndStretchesWithTheTimeScale) {
  LaidOutStage();
  // Unit 1101 takes 2 seconds on either path, which matches a speed of 0.5 (1 / 0.5). Half the
  // time scale doubles that to 4.
  struct Case {
    bool subjugation;
    float scale;
    double seconds;
  } cases[] = {{false, 1, 2}, {true, 1, 2}, {false, 0.5f, 4}};
  for (const Case& c : cases) {
    // Adding 10 separates the two cases of 2 seconds in a failure message: the subjugation walk
    // reads 12.
    SCOPED_TRACE(c.seconds + (c.subjugation ? 10 : 0));
    // Set before the walker exists, so that its whole walk runs at this scale.
    h.SetTimeScale(c.scale);
    InGameBeggar& walker = Walker(1101, true, c.subjugation);
    // The model took a frame to arrive; the walk began at the hand-out.
    const double walked = SecondsToArrive(walker) + 1.0 / 60;
    // Arrival is seen only at whole frames, hence a tolerance of three of them.
    EXPECT_NEAR(walked, c.seconds, 3.0 / 60);
    EXPECT_EQ(walker.CurState(), InGameBeggar::State::Idle);
    // A subjugation walker reports order 3, one past the stage's floors 0 to 2.
    EXPECT_EQ(walker.SpawnBarracksOrder(), c.subjugation ? 3 : 0);
  }
}

TEST_F(VillageWalkerTest, TheModelShowsAtHalfScaleWithItsColliderOff) {
  LaidOutStage();
  InGameBeggar& walker = Walker(1101, true);
  engine::GameObject* model = walker.LoadCharactorInst.get();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->transform().localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
  auto* unit = model->GetComponent<PlayerUnit>();
  ASSERT_NE(unit, nullptr);
  ASSERT_NE(unit->GetCollider(), nullptr);
  EXPECT_FALSE(unit->GetCollider()->enabled());
  EXPECT_EQ(walker.curProductAnim.get(), unit->GetAnim());
  EXPECT_TRUE(walker.CharacterRoot->gameObject().activeSelf());
  // Gives the animator two frames to enter its state before it is asked for "Run".
  h.Step(2);
  EXPECT_TRUE(walker.TutoWaitAni("Run"));
}

TEST_F(VillageWalkerTest, AWalkerFacesTheWayItGoes) {
  InGameStage& st = LaidOutStage();
  InGameBeggar& walker = Walker(1101, true);
  // Path 0 runs to the right: turned.
  h.Step(3);
  EXPECT_TRUE(Turned(walker));
  // A path to the left: not turned.
  st.SlotPathList[0]->mainPath->path->vertices = {{5, 0, 0}, {-5, 0, 0}};
  // Created after the vertices were swapped, so it walks from x = 5 to x = -5.
  InGameBeggar& back = Walker(1101, true);
  h.Step(3);
  EXPECT_FALSE(Turned(back));
  // An idle walker standing still is not turned.
  SecondsToArrive(walker);
  // Straight up has no sideways part, so the walker shows its unturned side although it came in
  // turned.
  walker.idleMoveDir = {0, 0.5f};
  // A long idle time with nothing elapsed keeps the direction given here for the few frames that
  // follow.
  walker.idleMoveTime = 100;
  walker.deltaTime = 0;
  h.Step(2);
  EXPECT_FALSE(Turned(walker));
  walker.idleMoveDir = {0.3f, 0};
  h.Step(2);
  EXPECT_TRUE(Turned(walker));
}

TEST_F(VillageWalkerTest, AWalkerHeadingRightCrossesTheBoundForOneFrameAndTurnsBack) {
  InGameStage& st = LaidOutStage();
  InGameBeggar& walker = Walker(1101, true);
  SecondsToArrive(walker);
  const float right = st.barracksEnd->groundRight->position().x;
  // Starts 0.001 inside the right bound, so a single frame of movement is enough to cross it.
  walker.transform().position({right - 0.001f, 0, 0});
  walker.idleMoveDir = {1, 0};
  walker.idleMoveTime = 100;
  walker.deltaTime = 0;
  h.Step(1);
  EXPECT_GT(walker.transform().position().x, right);
  // The crossing frame reverses the direction but does not pull the walker back, so it stays
  // outside until the next frame moves it.
  EXPECT_LT(walker.idleMoveDir.x, 0);
  const float beyond = walker.transform().position().x;
  h.Step(1);
  EXPECT_LT(walker.transform().position().x, beyond);
}

TEST_F(VillageWalkerTest, AWalkerWithoutAPlaceShowsPlusOneAtTheEndAndEndsWhileItsUnitStays) {
  InGameStage& laidOut = LaidOutStage();
  // Gives the player one unit of this type, to show that ending the walker does not remove it from
  // UnitList.
  stage().AddUnit(1101, 1, true);
  InGameBeggar& walker = Walker(1101, false);
  int ended = 0;
  walker.OnEnd.push_back([&] { ++ended; });
  // Taken before the arrival, so the difference at the end counts only the effect the arrival
  // brings out.
  const int outBefore = root.EffectSystem().OutCount();
  // It ends at the end of the frame in which it arrived.
  ASSERT_TRUE(h.StepUntil([&] { return walker.CurState() == InGameBeggar::State::Sleep; }, 3));
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(laidOut.barracksEnd->GroundUnitCount(), 0);
  EXPECT_EQ(stage().UnitList.Count(), 1);
  EXPECT_FALSE(walker.gameObject().activeSelf());  // back in the pool
  // The effect is counted one frame after the walker has ended.
  h.Step(1);
  EXPECT_EQ(root.EffectSystem().OutCount(), outBefore + 1);
}

TEST_F(VillageWalkerTest, EndRequestsFireTheEndActionsOnceAndNotAtAllOnAnInactiveWalker) {
  LaidOutStage();
  InGameBeggar& walker = Walker(1101, true);
  int ended = 0;
  int endedWithModel = 0;
  walker.OnEnd.push_back([&] { ++ended; });
  // Counts only calls that pass a model, so a result of 1 proves that the action ran with the
  // model still there.
  walker.OnEndSub = [&](engine::GameObject* model) { endedWithModel += model ? 1 : 0; };
  walker.SleepBeggar(false);
  // Both requests fall into the same frame, yet the end actions may run only once.
  walker.SleepBeggar(true);
  h.Step(2);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(endedWithModel, 1);
  EXPECT_FALSE(walker.gameObject().activeSelf());

  // Adds a fresh action, so that an already emptied list cannot be the reason why nothing fires.
  walker.OnEnd.push_back([&] { ++ended; });
  walker.SleepBeggar(false);
  h.Step(2);
  EXPECT_EQ(ended, 1);
}

TEST_F(VillageWalkerTest, AHeroWalksWithItsOwnModelAndSpeed) {
  LaidOutStage();
  InGameBeggar& hero = Walker(10101, true);
  EXPECT_FLOAT_EQ(hero.moveSpeed, 0.25f);
  ASSERT_NE(hero.LoadCharactorInst.get(), nullptr);
  EXPECT_NE(hero.LoadCharactorInst->GetComponent<PlayerUnit>(), nullptr);
  // At speed 0.25 the walk takes 1 / 0.25 = 4 seconds. The added frame is the one the model needed
  // to load.
  EXPECT_NEAR(SecondsToArrive(hero) + 1.0 / 60, 4.0, 3.0 / 60);
}

TEST_F(VillageWalkerTest, PlacedIdleAWalkerStandsOnTheGroundWithoutPlusOne) {
  InGameStage& st = LaidOutStage();
  InGameBeggar* walker = nullptr;
  village->CreateProduct(1101, 1, {}, false);
  // The walker is available at once, before any frame is stepped and without waiting for its
  // model.
  ASSERT_NE((walker = village->GetActiveProduct(0)), nullptr);
  // Has to come before InitIdle, which puts the walker on the ground and counts it there.
  walker->IsGroundUnit(true);
  walker->InitIdle();
  EXPECT_EQ(walker->CurState(), InGameBeggar::State::Idle);
  EXPECT_EQ(st.barracksEnd->GroundUnitCount(), 1);
  // Read as left in x, top in y, right in z and bottom in w, as the four checks below show.
  const engine::Vector4 bounds = walker->idleGroundRect;
  const engine::Vector3 at = walker->transform().position();
  EXPECT_GE(at.x, bounds.x);
  EXPECT_LE(at.x, bounds.z);
  EXPECT_LE(at.y, bounds.y);
  EXPECT_GE(at.y, bounds.w);
}

TEST_F(VillageWalkerTest, ResearchTurnsTheWalkersOfThatTypeIntoTheNewUnit) {
  InGameStage& st = LaidOutStage();
  InGameBeggar& melee = Walker(1101, true);
  InGameBeggar& ranged = Walker(2101, true);
  // Both must have arrived before the upgrade, since it is barracksEnd that changes the units
  // standing on its ground.
  SecondsToArrive(melee);
  SecondsToArrive(ranged);
  st.barracksEnd->UpgradeUnit(1102);
  EXPECT_EQ(melee.UnitIdx(), 1102);
  EXPECT_EQ(ranged.UnitIdx(), 2101);
  h.Step(2);
  EXPECT_NE(melee.LoadCharactorInst.get(), nullptr);
  // Still two: the upgraded walker was changed in place, not joined by a new one.
  EXPECT_EQ(st.barracksEnd->GroundUnitCount(), 2);
}

TEST_F(VillageWalkerTest, PathQueriesBeyondTheVerticesAnswerAFarPoint) {
  InGameStage& st = BuildStage();
  InGamePath& path = *st.SlotPathList[0];
  const int count = path.GetPathIndexMax();
  ASSERT_GT(count, 1);
  // Valid indices end at count - 1, so count itself is the first one outside and gets the far
  // point.
  EXPECT_EQ(path.GetPathIndex(count), engine::Vector3(5000, 0, 0));
  EXPECT_EQ(path.GetPathIndex(0), path.GetPathFirst());
  EXPECT_FLOAT_EQ(path.GetTimebyIdx(count), 0);
  // Despite the name, the result for a vertex is its index, so the last vertex gives count - 1.
  EXPECT_EQ(path.GetRatioByIdx(path.GetPathLast()), count - 1);
  // With Stop a ratio past the end is held there, so 2 answers the last vertex.
  EXPECT_EQ(path.GetPathByRatio(2, engine::PathEndRule::Stop), path.GetPathLast());
  // Whole rounds drop out: 2.5 leaves 0.5.
  EXPECT_FLOAT_EQ(path.GetPathRatioByTime(2.5f), 0.5f);
}

}  // namespace
