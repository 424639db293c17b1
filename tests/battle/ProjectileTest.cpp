// Projectiles: their paths, the arrival and its damage, the hit object and the end of a shot, the
// start-hit delay, the ranged blow that fires them, and the addresses the tables name.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/Projectile.h"
#include "core/effects/EffectSystem.h"
#include "data/tables/validation/ContentValidator.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "tests/support/CombatFixture.h"

namespace {

using namespace combat;
using Move = Projectile::MoveType;

// A projectile's life here runs from Take through Set, the flight, the arrival with its damage,
// the delayed end action and the return to the effect system's pool. Tests compare frames exactly,
// so they depend on the frame length set in the constructor.
class Projectiles : public CombatFixture {
 protected:
  // A quarter of a second adds up without rounding, so two frames are exactly 0.5 s and the checks
  // on flight time can be exact.
  Projectiles() { h.SetFixedDelta(0.25); }

  // The effect system hands the projectile over through the callback, perhaps some frames later,
  // so time may pass in here. The projectile stays out of the pool until it ends or is returned.
  Projectile& Take() {
    Projectile* got = nullptr;
    root.EffectSystem().MultiPlay<Projectile>({0, 0, 0}, [&got](Projectile* p) { got = p; });
    h.StepUntil([&] { return got != nullptr; }, 2);
    EXPECT_NE(got, nullptr);
    return *got;
  }
  // Empty addresses mean a shot without body or hit. Both units may be null, which the path tests
  // use to watch the movement without any damage.
  Projectile::Info Shot(UnitBase* from, UnitBase* to, Move type, engine::Vector2 a, engine::Vector2 b,
                        float duration = 1, float damage = 10, std::string body = {}, std::string hit = {}) {
    return Projectile::Info(from, to, type, {}, a, b, duration, damage, std::move(body), "", std::move(hit),
                            "");
  }
  // Compares addresses, since the question is whether this very object is free again.
  bool InPool(Projectile& p) const {
    for (Projectile* free : root.EffectSystem().FreeList<Projectile>())
      if (free == &p) return true;
    return false;
  }
  static engine::Vector2 At(Projectile& p) {
    const engine::Vector3 v = p.transform().position();
    return {v.x, v.y};
  }
  static float Turn(Projectile& p) { return p.transform().localEulerAngles().z; }
  // The bodies and hits being loaded.
  std::vector<std::string> ShotLoads() {
    // Only loads under the projectile folder count, so other effects being loaded don't disturb
    // the comparison.
    std::vector<std::string> out;
    for (const std::string& a : h.loader().Pending())
      if (a.starts_with("Effect/Proj/")) out.push_back(a);
    return out;
  }
};

void ExpectNear(engine::Vector2 got, engine::Vector2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
}

TEST_F(Projectiles, EachPathKindFliesItsWay) {
  struct Case {
    const char* name;
    Move type;
    float angle;
    engine::Vector2 from, to;
    // Turns the elapsed share of the flight into progress along the path. For the back curve it
    // ends at 0.25, so halfway through the time the progress is 0.125.
    engine::AnimationCurve curve;
    // The start plus half the chord turned by `angle`: from (0, 0) to (0, 2) at -90 degrees, half
    // the chord is (0, 1) and turns into (1, 0). Without a turn it lies in the middle of the
    // chord, which makes the curve straight.
    engine::Vector2 control;  // for the curves
    // For the first case a quadratic curve at 0.5 gives 0.5 x (1, 0) + 0.25 x (0, 2) = (0.5, 0.5).
    // The back curve has gone 0.125 of the way from the target, 4 - 0.5 = 3.5. The overshooting
    // line would be at 1.5 and is held at 1, its end point.
    engine::Vector2 halfway;
  } cases[] = {
      {"curve, turned back",
       Move::curve,
       -90,
       {0, 0},
       {0, 2},
       engine::AnimationCurve::Linear(0, 0, 1, 1),
       {1, 0},
       {0.5f, 0.5f}},
      {"curve, turned up",
       Move::curve,
       90,
       {0, 0},
       {2, 0},
       engine::AnimationCurve::Linear(0, 0, 1, 1),
       {0, 1},
       {0.5f, 0.5f}},
      {"curve without a turn is straight",
       Move::curve,
       0,
       {0, 0},
       {4, 2},
       engine::AnimationCurve::Linear(0, 0, 1, 1),
       {2, 1},
       {2, 1}},
      {"back curve starts at the target",
       Move::back_curve,
       0,
       {0, 0},
       {4, 0},
       engine::AnimationCurve::Linear(0, 0, 1, 0.25f),
       {2, 0},
       {3.5f, 0}},
      {"line clamps an overshooting curve",
       Move::line,
       0,
       {1, 1},
       {3, 1},
       engine::AnimationCurve::Linear(0, 0, 1, 3),
       {},
       {3, 1}},
      {"back line stays",
       Move::back_line,
       0,
       {1, 1},
       {3, 1},
       engine::AnimationCurve::Linear(0, 0, 1, 1),
       {},
       {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Projectile& p = Take();
    // The projectile may be one an earlier case has moved. The back line leaves it where it is,
    // not even placing it at its start (1, 1), so its expected (0, 0) comes from this line.
    p.transform().position({0, 0, 0});
    p.Set(Shot(nullptr, nullptr, c.type, c.from, c.to), c.curve, c.angle, {});
    // The control point is worked out in Set, before the first frame.
    if (c.type == Move::curve || c.type == Move::back_curve) ExpectNear(p.infoData->curvePos, c.control);
    h.Step(2);  // half of the second's flight
    ExpectNear(At(p), c.halfway);
    if (c.type == Move::line) {
      EXPECT_NEAR(Turn(p), 0, 1e-3f);
    }
    // Given back by hand halfway through, so the case's flight doesn't run on beside the next one.
    root.EffectSystem().ReturnMultiEffect(&p);
  }
}

TEST_F(Projectiles, ALineTurnsToItsChordAndACurveToItsMovement) {
  Projectile& line = Take();
  line.Set(Shot(nullptr, nullptr, Move::line, {0, 0}, {0, 3}), engine::AnimationCurve::Linear(0, 0, 1, 1), 0,
           {});
  // No frame has passed: a line gets its turn in Set, and since its chord never changes it needs
  // no other.
  EXPECT_NEAR(Turn(line), 90, 1e-3f);
  Projectile& arc = Take();
  arc.transform().position({0, 0, 0});
  arc.Set(Shot(nullptr, nullptr, Move::curve, {0, 0}, {0, 2}), engine::AnimationCurve::Linear(0, 0, 1, 1),
          -90, {});
  // After a quarter of the flight the curve is at (0.375, 0.125), so the first movement points
  // about 18 degrees up from the right.
  h.Step();
  // Out towards the control point (1, 0) first: heading right of straight up.
  EXPECT_GT(Turn(arc), 0);
  EXPECT_LT(Turn(arc), 90);
}

TEST_F(Projectiles, TheDamageArrivesOnTheFirstFrameThatStartsPastTheFlightTime) {
  PlayerUnit& from = Ours(100);
  MonsterUnit& to = Theirs(100, 10, 2);
  Projectile& p = Take();
  int ends = 0;
  p.Set(Shot(&from, &to, Move::line, {0, 0}, {2, 0}, 0.5f, 30), engine::AnimationCurve::Linear(0, 0, 1, 1), 0,
        [&ends] { ++ends; });
  // Two frames bring the flight to exactly 0.5 s, but the time is tested at the beginning of a
  // frame, before that frame's share is added. The third frame is therefore the one that hits.
  h.Step(2);  // 0.5 s flown, not yet tested
  EXPECT_FLOAT_EQ(to.hp(), 100);
  h.Step();
  EXPECT_FLOAT_EQ(to.hp(), 70);
  // Without a hit object it is back in the pool at once; the end action still runs, once.
  EXPECT_TRUE(InPool(p));
  // The shot's data is dropped with the return, so the pending end action can't depend on it.
  EXPECT_EQ(p.infoData, nullptr);
  EXPECT_EQ(ends, 0);
  // Shorter frames make the end action's delay visible: it hasn't run after 0.05 s but has after
  // 0.25 s.
  h.SetFixedDelta(0.05);
  h.Step();
  EXPECT_EQ(ends, 0);
  h.StepSeconds(0.2);
  EXPECT_EQ(ends, 1);
  // A further second shows that neither the action nor the damage is repeated.
  h.StepSeconds(1);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(to.hp(), 70);
}

TEST_F(Projectiles, AShotWhoseTargetOrAttackerHasGoneDealsNothing) {
  PlayerUnit& from = Ours(100);
  MonsterUnit& to = Theirs(100, 10, 2);
  MonsterUnit& gone = Theirs(100, 10, 2);
  PlayerUnit& goneFrom = Ours(100);
  Projectile& a = Take();
  Projectile& b = Take();
  a.Set(Shot(&from, &gone, Move::line, {0, 0}, {2, 0}, 0.25f), engine::AnimationCurve::Linear(0, 0, 1, 1), 0,
        {});
  b.Set(Shot(&goneFrom, &to, Move::line, {0, 0}, {2, 0}, 0.25f), engine::AnimationCurve::Linear(0, 0, 1, 1),
        0, {});
  // Both go while the shots are in the air, the target of one and the attacker of the other.
  // Either loss is enough to cancel the damage, but both projectiles must still find their way
  // back to the pool.
  engine::Destroy(&gone.gameObject());
  engine::Destroy(&goneFrom.gameObject());
  h.Step(3);
  EXPECT_TRUE(InPool(a));
  EXPECT_TRUE(InPool(b));
  EXPECT_FLOAT_EQ(to.hp(), 100);
  // A missing unit is an ordinary end of a shot and nothing to be logged as an error.
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(Projectiles, TheHitShowsAtArrivalAndItsEndReturnsTheProjectileAfterTheEndAction) {
  PlayerUnit& from = Ours(100);
  MonsterUnit& to = Theirs(100, 10, 2);
  Projectile& p = Take();
  int ends = 0;
  p.Set(Shot(&from, &to, Move::line, {0, 0}, {2, 0}, 0.5f, 30, "Effect/Proj/BowArrow", "Effect/Proj/BowHit"),
        engine::AnimationCurve::Linear(0, 0, 1, 1), 0, [&ends] { ++ends; });
  // Set clears the flag, and only the arrival sets it again. An end before that belongs to no
  // arrived shot.
  EXPECT_FALSE(p.EndPossible);
  h.Step();
  ASSERT_TRUE(p.inst);
  ASSERT_TRUE(p.hitInst);
  // The body hangs under Root, while the hit is loaded along with it but stays hidden, ready to be
  // shown at the arrival.
  EXPECT_EQ(p.inst->transform().parent(), p.Root.get());
  EXPECT_FALSE(p.hitInst->activeSelf());
  h.StepUntil([&] { return to.hp() < 100; }, 2);
  EXPECT_FLOAT_EQ(to.hp(), 70);
  EXPECT_FALSE(p.inst->activeSelf());
  EXPECT_TRUE(p.hitInst->activeSelf());
  EXPECT_TRUE(p.EndPossible);
  // A shot without a hit would be back in the pool by now. This one stays out so that its hit can
  // be seen.
  EXPECT_FALSE(InPool(p));
  // An end reached before the end action returns nothing yet.
  p.End();
  // Both conditions are needed, the end of the hit and the end action having run. Returning here
  // would let a new shot take the projectile while the action is still due.
  EXPECT_FALSE(InPool(p));
  h.SetFixedDelta(0.05);
  // Three short frames are enough for the delayed action, and the projectile goes back having let
  // go of its body and hit.
  h.StepSeconds(0.15);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(InPool(p));
  EXPECT_FALSE(p.inst);
  EXPECT_FALSE(p.hitInst);
}

TEST_F(Projectiles, TheHitsOwnEndStateReturnsTheProjectile) {
  PlayerUnit& from = Ours(100);
  MonsterUnit& to = Theirs(100, 10, 2);
  Projectile& p = Take();
  p.Set(Shot(&from, &to, Move::line, {0, 0}, {2, 0}, 0.25f, 30, "", "Effect/Proj/MagicHit"),
        engine::AnimationCurve::Linear(0, 0, 1, 1), 0, {});
  h.StepUntil([&] { return to.hp() < 100; }, 2);
  EXPECT_FALSE(InPool(p));
  // The test never calls End itself. The hit object reaches its end state within the second and
  // brings the projectile back.
  h.StepSeconds(1);
  EXPECT_TRUE(InPool(p));
}

TEST_F(Projectiles, AnArrivedShotKeepsItsEndActionWhenItsProjectileIsTakenAgain) {
  PlayerUnit& from = Ours(100);
  MonsterUnit& to = Theirs(1000, 10, 2);
  Projectile& p = Take();
  std::vector<std::string> ran;
  p.Set(Shot(&from, &to, Move::line, {0, 0}, {2, 0}, 0.25f), engine::AnimationCurve::Linear(0, 0, 1, 1), 0,
        [&ran] { ran.push_back("first"); });
  // Short frames, so the projectile can be caught in the pool while the first shot's end action is
  // still waiting.
  h.SetFixedDelta(0.05);
  h.StepUntil([&] { return InPool(p); }, 2);
  // Taken again at once by a new shot, before the first one's end delay has passed.
  Projectile& again = Take();
  // The test only means something if the pool hands out the same object again.
  ASSERT_EQ(&again, &p);
  again.Set(Shot(&from, &to, Move::line, {0, 0}, {2, 0}, 1), engine::AnimationCurve::Linear(0, 0, 1, 1), 0,
            [&ran] { ran.push_back("second"); });
  // The first shot's delay has passed, the second's flight of one second hasn't. The late action
  // has to be the one it was set with, and it must not clear the data of the shot now flying.
  h.StepSeconds(0.2);
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
  EXPECT_NE(again.infoData, nullptr);
  // 1.5 s since the second Set: its flight of 1 s and the end delay are both over.
  h.StepSeconds(1.3);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Projectiles, AStartDelayHoldsTheFlightAndHidesTheBody) {
  PlayerUnit& from = Ours(100);
  MonsterUnit& to = Theirs(100, 10, 2);
  Projectile& p = Take();
  Projectile::Info info = Shot(&from, &to, Move::line, {0, 0}, {2, 0}, 0.25f, 30, "Effect/Proj/DartArrow");
  info.startDelay = 0.5f;
  info.startHitEffectPath = "Effect/Proj/DartHit";
  p.Set(info, engine::AnimationCurve::Linear(0, 0, 1, 1), 0, {});
  h.Step();
  ASSERT_TRUE(p.inst);
  ASSERT_TRUE(p.startInst);
  EXPECT_FALSE(p.inst->activeSelf());
  // The start effect stands at the far end of the path, not where the shot sets out.
  EXPECT_EQ(p.startInst->transform().position(), (engine::Vector3{2, 0, 0}));
  EXPECT_TRUE(p.startEffectWait);
  h.Step();
  // The flight's clock stands still as long as startEffectWait is true, so the delay is added to
  // the flight and not taken from it.
  EXPECT_EQ(p.deltaTimeForDu, 0);
  h.StepSeconds(0.5);
  EXPECT_FALSE(p.startEffectWait);
  EXPECT_TRUE(p.inst->activeSelf());
  // A flight of 0.25 s and the frame that tests it take two frames, and the third leaves room.
  h.StepSeconds(0.75);
  EXPECT_FLOAT_EQ(to.hp(), 70);
}

TEST_F(Projectiles, ADelayWithoutAStartEffectHidesTheBodyForTheWholeFlight) {
  PlayerUnit& from = Ours(100);
  MonsterUnit& to = Theirs(100, 10, 2);
  Projectile& p = Take();
  Projectile::Info info = Shot(&from, &to, Move::line, {0, 0}, {2, 0}, 0.5f, 30, "Effect/Proj/DartArrow");
  // A delay but no start effect. The body is then hidden and nothing shows it again, yet the shot
  // flies and deals its damage.
  info.startDelay = 0.5f;
  p.Set(info, engine::AnimationCurve::Linear(0, 0, 1, 1), 0, {});
  h.Step(2);
  ASSERT_TRUE(p.inst);
  EXPECT_FALSE(p.inst->activeSelf());
  h.StepSeconds(1);
  EXPECT_FLOAT_EQ(to.hp(), 70);
}

// ---- The body and hit kept for the next shot

// Frames from the Set until the damage arrives.
int FramesToArrival(engine::testing::Harness& h, MonsterUnit& to) {
  // Compares with the health at the call, so it works for a target already hit by earlier shots.
  // The limit of 100 frames ends the loop when a shot never arrives.
  const float before = to.hp();
  int frames = 0;
  while (to.hp() == before && frames < 100) {
    h.Step();
    ++frames;
  }
  return frames;
}

TEST_F(Projectiles, TheNextShotOfTheSameAddressesTakesTheKeptBodyAndHitAFrameLaterAsALoad) {
  PlayerUnit& from = Ours(100);
  MonsterUnit& to = Theirs(1000, 10, 2);
  Projectile& p = Take();
  // Builds the same shot anew for each Set, so the addresses are equal and the kept objects fit.
  auto shot = [&] {
    return Shot(&from, &to, Move::line, {0, 0}, {2, 0}, 0.5f, 30, "Effect/Proj/BowArrow",
                "Effect/Proj/BowHit");
  };
  const auto line = engine::AnimationCurve::Linear(0, 0, 1, 1);
  p.Set(shot(), line, 0, {});
  const int loadedFrames = FramesToArrival(h, to);
  // Taken while the projectile still holds them, because inst and hitInst are empty once it is
  // back in the pool. The references turn false if the objects are destroyed.
  engine::Ref<engine::GameObject> body(p.inst.get()), hit(p.hitInst.get());
  ASSERT_TRUE(body);
  ASSERT_TRUE(hit);
  h.StepUntil([&] { return InPool(p); }, 3);
  ASSERT_TRUE(InPool(p));
  // Back in the pool: kept, hidden, under the projectile.
  EXPECT_FALSE(p.inst);
  EXPECT_FALSE(p.hitInst);
  EXPECT_EQ(p.SpareBody(), body.get());
  EXPECT_EQ(p.SpareHit(), hit.get());
  EXPECT_FALSE(body->activeSelf());
  EXPECT_FALSE(hit->activeSelf());

  Projectile& again = Take();
  ASSERT_EQ(&again, &p);
  again.Set(shot(), line, 0, {});
  // Nothing is loaded, and nothing is handed over before the next frame: the shot waits as for a load.
  EXPECT_TRUE(ShotLoads().empty());
  EXPECT_FALSE(again.inst);
  EXPECT_FALSE(again.hitInst);
  EXPECT_FALSE(again.loadComplete);
  // This frame hands over the kept objects and is also the first of the flight, which is why 1 is
  // added to the frames counted below.
  h.Step();
  EXPECT_EQ(again.inst.get(), body.get());
  EXPECT_EQ(again.hitInst.get(), hit.get());
  EXPECT_TRUE(body->activeSelf());
  EXPECT_FALSE(hit->activeSelf());
  // In use and therefore no longer spare: a body is held in one of the two places at a time.
  EXPECT_EQ(again.SpareBody(), nullptr);
  // The same flight as the loaded shot's, frame for frame.
  EXPECT_EQ(1 + FramesToArrival(h, to), loadedFrames);
  EXPECT_TRUE(hit->activeSelf());
  EXPECT_FALSE(body->activeSelf());
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(Projectiles, AShotOfAnotherAddressLoadsItsOwnWhichReplacesTheKeptOne) {
  PlayerUnit& from = Ours(100);
  MonsterUnit& to = Theirs(1000, 10, 2);
  Projectile& p = Take();
  const auto line = engine::AnimationCurve::Linear(0, 0, 1, 1);
  p.Set(Shot(&from, &to, Move::line, {0, 0}, {2, 0}, 0.25f, 30, "Effect/Proj/BowArrow"), line, 0, {});
  h.StepUntil([&] { return InPool(p); }, 3);
  engine::Ref<engine::GameObject> bow(p.SpareBody());
  ASSERT_TRUE(bow);
  Projectile& again = Take();
  ASSERT_EQ(&again, &p);
  again.Set(Shot(&from, &to, Move::line, {0, 0}, {2, 0}, 0.25f, 30, "Effect/Proj/MagicArrow"), line, 0, {});
  // Set compares the kept body's address with the new one and asks for a load only because they
  // differ.
  EXPECT_EQ(ShotLoads(), std::vector<std::string>{"Effect/Proj/MagicArrow"});
  h.Step();
  ASSERT_TRUE(again.inst);
  engine::Ref<engine::GameObject> magic(again.inst.get());
  EXPECT_NE(magic.get(), bow.get());
  h.StepUntil([&] { return InPool(p); }, 3);
  // A projectile keeps one body. The bow gave way to the magic arrow, and the reference shows it
  // was destroyed and not just let go.
  EXPECT_FALSE(bow);
  EXPECT_EQ(p.SpareBody(), magic.get());
  // A shot without a body leaves the kept one alone.
  Projectile& third = Take();
  third.Set(Shot(&from, &to, Move::line, {0, 0}, {2, 0}, 0.25f), line, 0, {});
  h.StepUntil([&] { return InPool(p); }, 3);
  EXPECT_TRUE(magic);
  EXPECT_EQ(p.SpareBody(), magic.get());
}

TEST_F(Projectiles, AKeptBodyAskedForBeforeTheUpdatesOfAFrameArrivesInTheNextAsALoadedOneWould) {
  PlayerUnit& from = Ours(100);
  MonsterUnit& to = Theirs(1000, 10, 2);
  Projectile& p = Take();
  const auto line = engine::AnimationCurve::Linear(0, 0, 1, 1);
  const Projectile::Info shot =
      Shot(&from, &to, Move::line, {0, 0}, {2, 0}, 0.5f, 30, "Effect/Proj/BowArrow", "Effect/Proj/BowHit");
  // Each shot is fired at the start of a frame, before the projectile's own update.
  int fireAt = -1;
  // The hook runs ahead of the updates of its frame. The other tests call Set between frames, so
  // this is the one place where a kept body could arrive a frame too early.
  const auto hook = h.engine().AddFrameHook(engine::FramePhase::Start, [&] {
    if (engine::Time::frameCount() != fireAt) return;
    p.Set(shot, line, 0, {});
  });
  std::vector<int> arrivals;
  for (int round = 0; round < 2; ++round) {
    // Fires in the next frame only, since the hook compares the frame number exactly.
    fireAt = engine::Time::frameCount() + 1;
    const int fired = fireAt;
    const float before = to.hp();
    h.StepUntil([&] { return to.hp() < before; }, 3);
    // Fired in frame F, the shot has its body in F + 1 with 0.25 s flown, 0.5 s in F + 2, and the
    // hit in F + 3, so the difference is 3.
    arrivals.push_back(engine::Time::frameCount() - fired);
    h.StepUntil([&] { return InPool(p); }, 3);
    ASSERT_TRUE(InPool(p));
    // Takes the projectile out of the pool again, so the second round's Set is made on one in use,
    // with a body and hit kept from the first.
    ASSERT_EQ(&Take(), &p);
  }
  // The hook refers to local variables of this test, so it must be gone before they are.
  h.engine().RemoveFrameHook(hook);
  // Loaded the first time, kept the second: the same frames.
  EXPECT_EQ(arrivals[0], 3);
  EXPECT_EQ(arrivals[1], arrivals[0]);
}

TEST_F(Projectiles, AShotTakenAgainBeforeItsKeptBodyArrivedFliesTheNewShotAfterItsOwnFrame) {
  PlayerUnit& from = Ours(100);
  MonsterUnit& to = Theirs(1000, 10, 2);
  Projectile& p = Take();
  const auto line = engine::AnimationCurve::Linear(0, 0, 1, 1);
  auto shot = [&](float duration) {
    return Shot(&from, &to, Move::line, {0, 0}, {2, 0}, duration, 30, "Effect/Proj/BowArrow");
  };
  p.Set(shot(0.25f), line, 0, {});
  h.StepUntil([&] { return InPool(p); }, 3);
  Projectile& again = Take();
  // The kept body is now on its way for this shot. The next Set replaces the shot before that
  // frame comes.
  again.Set(shot(0.25f), line, 0, {});
  // Set again within the frame: the body waits for the frame after the last Set.
  again.Set(shot(0.5f), line, 0, {});
  EXPECT_FALSE(again.inst);
  h.Step();
  ASSERT_TRUE(again.inst);
  // One frame's worth of flight, so the replaced Set hasn't moved the clock as well.
  EXPECT_EQ(again.deltaTimeForDu, 0.25f);
  // The new duration of 0.5 s counts: one frame to reach it and one to test it. The replaced shot
  // of 0.25 s would have hit after one.
  EXPECT_EQ(FramesToArrival(h, to), 2);
}

TEST_F(Projectiles, AClearedEffectSystemTakesTheProjectilesWithTheirBodiesAndHits) {
  PlayerUnit& from = Ours(100);
  MonsterUnit& to = Theirs(1000, 10, 2);
  Projectile& kept = Take();
  // Taken before the first is used, so the pool can't hand out the same one twice.
  Projectile& flying = Take();
  ASSERT_NE(&kept, &flying);
  const auto line = engine::AnimationCurve::Linear(0, 0, 1, 1);
  kept.Set(
      Shot(&from, &to, Move::line, {0, 0}, {2, 0}, 0.25f, 30, "Effect/Proj/BowArrow", "Effect/Proj/BowHit"),
      line, 0, {});
  h.StepUntil([&] { return InPool(kept); }, 3);
  // Five seconds of flight, so this shot is surely still in the air when the system is cleared.
  flying.Set(
      Shot(&from, &to, Move::line, {0, 0}, {2, 0}, 5, 30, "Effect/Proj/DartArrow", "Effect/Proj/DartHit"),
      line, 0, {});
  h.Step();
  // One pair is held as spare and the other is in use, which covers both places a projectile can
  // hold its objects.
  engine::Ref<engine::GameObject> keptBody(kept.SpareBody()), keptHit(kept.SpareHit());
  engine::Ref<engine::GameObject> flyingBody(flying.inst.get()), flyingHit(flying.hitInst.get());
  engine::Ref<Projectile> a(&kept), b(&flying);
  ASSERT_TRUE(keptBody && keptHit && flyingBody && flyingHit);
  root.EffectSystem().Clear();
  // The shot in flight was collected first: its body and hit went back to it, hidden.
  EXPECT_FALSE(flyingBody && flyingBody->activeInHierarchy());
  // Clear only marks the objects. They are gone after the next frame, the projectiles along with
  // what hangs under them.
  h.Step();
  for (const auto* gone : {&keptBody, &keptHit, &flyingBody, &flyingHit}) EXPECT_FALSE(*gone);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  // 1000 less the 30 of the shot that arrived. The one collected in flight dealt nothing.
  EXPECT_FLOAT_EQ(to.hp(), 970);
  EXPECT_EQ(log.Errors(), 0);
}

// ---- The ranged blow

TEST_F(Projectiles, ARangedBlowShootsAndItsAbilityFollowsTheArrival) {
  struct Case {
    const char* name;
    // `row` gives the archer a stun ability, `running` false stops the battle right after the
    // damage, and `bigTarget` shoots at a boss instead of an ordinary monster.
    bool row, running, bigTarget;
    // Passed on to the ability row. With 1 a boss isn't stunned while an ordinary target still is,
    // and with 0 both are.
    int immune;
    bool stunned;
  } cases[] = {
      {"plain shot", false, true, false, 0, false},
      {"stun shot", true, true, false, 0, true},
      {"stun shot on a boss", true, true, true, 0, true},
      {"immune row on a boss", true, true, true, 1, false},
      {"immune row on an ordinary target", true, true, false, 1, true},
      {"battle over", true, false, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again in every round, because the last case turns it off.
    Field().IsStartBattle = true;
    PlayerUnit& archer = Fighter<PlayerUnit>("Unit/Barracks_2_1", kRangedUnit, Side::Player, 100, 20);
    archer.attackType = UnitBase::AttackType::Ranged;
    archer.range = 3;
    archer.projectile_time = 0.5f;
    archer.ProjectileType = 0;
    MonsterUnit& foe = c.bigTarget ? Boss(1000, 2) : Theirs(1000, 10, 2);
    archer.target = &foe;
    if (c.row) {
      // The ability's targets come from the battle's query; each of them is shot at like this.
      Give(archer, Row(UnitBase::AbilityType::Stun, 2000, 0, 1, c.immune));
      // Fired directly, one shot at one target, as the ability would do for each target it has
      // found. Without a row the archer shoots through its ordinary attack.
      archer.Shot(&foe);
    } else {
      archer.Attack();
    }
    // Short frames, so the moment between the damage and the ability that follows it can be
    // observed.
    h.SetFixedDelta(0.05);
    h.StepUntil([&] { return foe.hp() < 1000; }, 2);
    EXPECT_FLOAT_EQ(foe.hp(), 980);
    // The damage has landed and the ability hasn't, so the stop falls exactly between the two and
    // the stun must not come any more.
    if (!c.running) Field().IsStartBattle = false;
    // The stun isn't part of the blow itself. It comes with the shot's end action, a little later.
    EXPECT_NE(foe.uState, State::Stun);
    h.StepSeconds(0.15);
    EXPECT_EQ(foe.uState == State::Stun, c.stunned);
    // Back to the fixture's frame length for the next case.
    h.SetFixedDelta(0.25);
  }
}

// ---- Addresses

TEST_F(Projectiles, EveryEffectAddressTheTablesNameIsBuilt) {
  EXPECT_TRUE(h.catalog().Has("Effect/Projectile"));
  // These two lists hold the addresses that shots may use, so an address added there without a
  // builder fails here by name.
  for (const char* a : Projectile::kHitEffects) EXPECT_TRUE(h.catalog().Has(a)) << a;
  for (const char* a : Projectile::kBodies) EXPECT_TRUE(h.catalog().Has(a)) << a;
  auto object = h.catalog().BuildNow("Effect/Projectile", nullptr);
  auto* projectile = object->GetComponent<Projectile>();
  ASSERT_NE(projectile, nullptr);
  ASSERT_TRUE(projectile->Root);
  // Bodies are hung under Root, so it has to be a child of the projectile to move, turn and
  // disappear with it.
  EXPECT_EQ(projectile->Root->parent(), &object->transform());
  EXPECT_TRUE(projectile->startEffectWait);
  // The melee hits release themselves at their end.
  auto slash = h.catalog().BuildNow("Effect/Hit/Slash", nullptr);
  // Follows the object without keeping it, so it turns false once the slash has ended and released
  // itself, with nobody having asked for it.
  engine::Ref<engine::GameObject> kept(slash.get());
  h.StepSeconds(1);
  EXPECT_FALSE(kept);
}

TEST_F(Projectiles, TheContentCheckNamesAnEffectAddressNoBuilderRegisters) {
  // A row of its own, so the only addresses that lead nowhere are the two written into it below.
  auto row = Monster(kMelee + 8, 1, 2, "Monster/Ranged_1", 1000);
  row->effect_prefab("Effect/Hit/Nowhere");
  // The placeholder is filled in twice, with Arrow for the body and Hit for the hit, so this one
  // column leads to two findings.
  row->effect_projectile("Effect/Proj/Nothing{0}");
  const auto findings = Kestovar::ContentValidator::CheckModelAddresses(*tables, h.catalog());
  std::vector<std::string> said;
  for (const auto& f : findings) said.push_back(f.column + " " + f.message);
  // Compared as a whole list, which also proves that the addresses of the other rows raise no
  // finding.
  EXPECT_EQ(said,
            (std::vector<std::string>{"effect_prefab nothing is registered at Effect/Hit/Nowhere",
                                      "effect_projectile nothing is registered at Effect/Proj/NothingArrow",
                                      "effect_projectile nothing is registered at Effect/Proj/NothingHit"}));
}

}  // namespace
