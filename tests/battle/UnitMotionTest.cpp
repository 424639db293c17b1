// A unit's own per-frame work in a running battle: immunity, the entry run, the periodic search,
// walking, status motion, separation, the battle area and the death routine.
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameRoot.h"
#include "engine/system/Quaternion.h"
#include "engine/tween/Ease.h"
#include "tests/battle/BattleLoopFixture.h"

namespace {

using State = UnitBase::UnitState;
using engine::Vector3;

// The length of one h.Step(), as the status timer check further down confirms.
constexpr float kFrame = 1.0f / 60;

class UnitMotion : public BattleLoopFixture {
 protected:
  // A monster that stands still far away, as somebody's target.
  MonsterUnit& Dummy(Vector3 at = {10, 0, 0}) {
    MonsterUnit& m = Monster(at);
    m.uState = State::Wait;
    return m;
  }
  // Drops a pending clip change so that the unit acts on this frame.
  static void Unreserve(UnitBase& unit) { unit.bReservationAni = false; }
  static void ExpectAt(const UnitBase& unit, float x, float y) {
    EXPECT_NEAR(unit.transform().position().x, x, 1e-4f);
    EXPECT_NEAR(unit.transform().position().y, y, 1e-4f);
  }
};

TEST_F(UnitMotion, ABigUnitsImmunityEndsOnItsFirstFrameUnlessItsTimerWasReset) {
  PlayerUnit& hero = Player({0, 0, 0}, 10, 10, kHero);
  EXPECT_TRUE(hero.immune);
  h.Step();
  EXPECT_FALSE(hero.immune);
  hero.immune = true;  // its timer was reset when the last immunity ended
  // Counted from the reset timer, the second immunity lasts about a second: still on after 0.9 s
  // and gone after 1.1 s.
  h.StepSeconds(0.9);
  EXPECT_TRUE(hero.immune);
  h.StepSeconds(0.2);
  EXPECT_FALSE(hero.immune);
}

TEST_F(UnitMotion, NothingMovesBeforeTheStart) {
  PlayerUnit& p = Player({0, 0, 0});
  p.SetInitPos({5, 0, 0});
  // With no clip change pending, the start flag is the one thing left that can hold the unit.
  Unreserve(p);
  Field().IsStartBattle = false;
  h.Step(10);
  ExpectAt(p, 0, 0);
}

TEST_F(UnitMotion, TheEntryRunStepsBySpeedTimesTheTimeScaleAndSearchesOnArrival) {
  // Far out of attack range, so the search on arrival ends in Run and not in an attack.
  Dummy({30, 0, 0});
  PlayerUnit& p = Player({0, 0, 0});
  engine::Time::timeScale(1.5f);
  p.SetInitPos({1, 0, 0});
  Unreserve(p);
  h.Step();
  ExpectAt(p, 0.075f, 0);  // 0.05 a frame at speed 1000, times 1.5
  EXPECT_EQ(p.uState, State::StartRun);
  EXPECT_EQ(p.target.get(), nullptr);
  ASSERT_TRUE(h.StepUntil([&] { return p.uState != State::StartRun; }, 2));
  // Within 0.2 of the destination it searched instead of stepping on.
  EXPECT_GT(p.transform().position().x, 0.8f);
  // Eleven steps of 0.075 reach 0.825, which leaves 0.175 to go; the next frame searches instead
  // of stepping.
  EXPECT_LE(p.transform().position().x, 0.9f);
  EXPECT_EQ(p.uState, State::Run);
  EXPECT_NE(p.target.get(), nullptr);
}

TEST_F(UnitMotion, AUnitExactlyTwoTenthsFromItsDestinationKeepsRunning) {
  PlayerUnit& p = Player({0, 0, 0});
  // Arrival needs a distance below 0.2, so at exactly 0.2 the unit takes one more step.
  p.SetInitPos({0, 0.2f, 0});
  Unreserve(p);
  h.Step();
  EXPECT_EQ(p.uState, State::StartRun);
  ExpectAt(p, 0, 0.05f);
}

TEST_F(UnitMotion, AUnitSearchesAgainEveryHalfSecond) {
  PlayerUnit& p = Player({0, 0, 0});
  p.SearchUnit(false, true);
  EXPECT_EQ(p.uState, State::Idle);
  // Restarts the half second. The enemy appears only after the failed search, so nothing but the
  // periodic one can find it.
  p.deltaTime = 0;
  Dummy();
  h.StepSeconds(0.45);
  EXPECT_EQ(p.target.get(), nullptr);
  h.StepSeconds(0.1);
  EXPECT_NE(p.target.get(), nullptr);
}

TEST_F(UnitMotion, ARunningUnitWalksToItsTargetFacingTheWayItGoesAndAttacksInRange) {
  struct Case {
    const char* name;
    float targetX;
    // A scale of -1 faces right and 1 faces left.
    float facing;  // the x scale while walking
  };
  for (const Case c : {Case{"to the right", 4, -1}, Case{"to the left", -4, 1}}) {
    SCOPED_TRACE(c.name);
    MonsterUnit& m = Dummy({c.targetX, 0, 0});
    // The last argument is the attack range in thousandths, so 3000 means 3 units.
    PlayerUnit& p = Player({0, 0, 0}, 10, 10, kTankerA, 3000);
    p.target = &m;
    p.ChangeState(State::Run, true);
    h.Step();
    ExpectAt(p, c.targetX > 0 ? 0.05f : -0.05f, 0);
    EXPECT_EQ(p.transform().localScale().x, c.facing);
    ASSERT_TRUE(h.StepUntil([&] { return p.uState == State::Attack; }, 2));
    EXPECT_LT(Distance(p, m), 3.0f);
    // The unit closes in by 0.05 a frame and attacks on the first frame below 3, so it cannot have
    // come much nearer than 2.95.
    EXPECT_GT(Distance(p, m), 2.9f);
    m.gameObject().SetActive(false);
    p.gameObject().SetActive(false);
    // The monster list is emptied and the search positions are refreshed, so that the second case
    // cannot pick the first one's monster.
    Field().liveMonsterUnit.clear();
    Field().UpdateMonsterTreePosition();
  }
}

TEST_F(UnitMotion, APendingClipChangeHoldsMovementAndTheStatusTimer) {
  MonsterUnit& m = Dummy({5, 0, 0});
  PlayerUnit& p = Player({0, 0, 0});
  p.target = &m;
  // Passing true applies the state at once; the plain change on the next line has to wait for the
  // clip.
  p.ChangeState(State::Attack, true);
  p.ChangeState(State::Run);  // reserved until the attack clip ends
  ASSERT_TRUE(p.bReservationAni);
  // Ten free frames would have carried the unit half a unit forward.
  h.Step(10);
  ExpectAt(p, 0, 0);
  Unreserve(p);
  h.Step();
  ExpectAt(p, 0.05f, 0);

  p.ChangeState(State::Attack, true);
  p.abnormalDuration = 1;
  p.abnormalDeltatime = 0;
  p.ChangeState(State::Stun);
  ASSERT_TRUE(p.bReservationAni);
  h.Step(5);
  // The status must not run down before its clip has begun, so five held frames add nothing to its
  // timer.
  EXPECT_EQ(p.abnormalDeltatime, 0);
  Unreserve(p);
  h.Step();
  EXPECT_FLOAT_EQ(p.abnormalDeltatime, kFrame);
}

struct MotionCase {
  const char* name;
  State state;
  float r;          // elapsed share of the duration at the frame
  float expectedY;  // from 0 towards 4
};

TEST_F(UnitMotion, StatusMotionFollowsItsCurveFromTheStartPosition) {
  using engine::tween::Ease;
  using engine::tween::Evaluate;
  // An airborne status splits at 0.8 of its duration. Before that the rise is eased at r * 0.8, so
  // 0.5 gives 0.4; after it the fall is eased at (r - 0.8) / 0.2, so 0.9 gives 0.5. Knock-back
  // stays at its target once the time is over.
  const MotionCase cases[] = {
      {"knock-back", State::KnockBack, 0.5f, 4 * Evaluate(Ease::OutQuint, 0.5f)},
      {"knock-back past its end", State::KnockBack, 1.5f, 4},
      {"rising", State::Airborne, 0.5f, 4 * Evaluate(Ease::InOutQuart, 0.4f)},
      {"the rise stops near 87 %", State::Airborne, 0.79f, 4 * Evaluate(Ease::InOutQuart, 0.632f)},
      {"the fall starts from the top", State::Airborne, 0.8f, 4},
      {"falling", State::Airborne, 0.9f, 4 - 4 * Evaluate(Ease::InQuart, 0.5f)},
  };
  for (const MotionCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerUnit& p = Player({0, 0, 0});
    // Written directly and not through ChangeState, so that no clip change is reserved to hold the
    // motion.
    p.uState = c.state;
    p.abnormalStartPos = {0, 0, 0};
    p.abnormalPos = {0, 4, 0};
    p.abnormalDuration = 2;
    // The expected values use this share without an added frame: the position is worked out before
    // the frame's own time counts.
    p.abnormalDeltatime = c.r * 2;
    h.Step();
    ExpectAt(p, 0, c.expectedY);
    p.gameObject().SetActive(false);
  }
}

TEST_F(UnitMotion, AtTheEndOfAStatusTheUnitTakesTheNearestLivingEnemy) {
  MonsterUnit& m = Dummy({5, 0, 0});
  PlayerUnit& p = Player({0, 0, 0});
  p.ChangeState(State::Stun, true);
  // Three frames long, so the six frames stepped below run past its end.
  p.abnormalDuration = 0.05f;
  p.abnormalDeltatime = 0;
  h.StepSeconds(0.1);
  EXPECT_EQ(p.target.get(), &m);
  EXPECT_EQ(p.uState, State::Run);
  // A dead nearest enemy leaves it idle, with no target.
  m.hp(0);
  p.ChangeState(State::Ice, true);
  p.abnormalDeltatime = 0;
  h.StepSeconds(0.1);
  EXPECT_EQ(p.target.get(), nullptr);
  EXPECT_EQ(p.uState, State::Idle);
}

// ---- Separation

TEST_F(UnitMotion, FourOverlapsPushSidewaysAroundTheTargetCounterClockwiseOneTimeInThree) {
  MonsterUnit& m = Dummy({10, 0, 0});
  PlayerUnit& p = Player({0, 0, 0});
  p.target = &m;
  for (Vector3 at : {Vector3{0.1f, 0.2f, 0}, {-0.1f, 0.2f, 0}, {0.2f, -0.1f, 0}, {-0.2f, -0.1f, 0}})
    Obstacle(at);
  int down = 0, up = 0;
  for (int i = 0; i < 300; ++i) {
    // Put back each time, so that every trial begins with the same four overlaps.
    p.transform().position({0, 0, 0});
    h.Step();
    const Vector3 at = p.transform().position();
    // The target lies along x, so a push around it moves the unit in y alone: down is
    // counter-clockwise, up is clockwise.
    EXPECT_NEAR(at.x, 0, 1e-6f);
    if (std::abs(at.y + 0.05f) < 1e-5f) ++down;
    if (std::abs(at.y - 0.05f) < 1e-5f) ++up;
  }
  EXPECT_EQ(down + up, 300);
  // One in three of 300 is 100; the bounds leave 30 either way for chance.
  EXPECT_GT(down, 70);
  EXPECT_LT(down, 130);
}

TEST_F(UnitMotion, FewerOverlapsPushAwayFromTheRememberedColliderUntilItLetsGo) {
  MonsterUnit& m = Dummy({10, 0, 0});
  PlayerUnit& p = Player({0, 0, 0});
  p.target = &m;
  // Created first but far away, so it can later show that the remembered collider wins over an
  // earlier one.
  engine::GameObject& earlier = Obstacle({0, 30, 0});
  engine::GameObject& first = Obstacle({0.3f, 0, 0});
  h.Step();
  // v = (-0.3, 0); v + v turned clockwise = (-0.3, 0.3): 0.05 along it.
  const float s = 0.05f / std::sqrt(2.0f);
  ExpectAt(p, -s, s);
  // An earlier collider comes to overlap too: the remembered one still pushes.
  earlier.transform().position({-s, s + 0.3f, 0});
  h.Step();
  EXPECT_EQ(p.collisionHashCode, first.GetComponent<engine::CircleCollider2D>()->GetInstanceID());
  // The collider above would give (0, -0.3) plus its clockwise turn (-0.3, 0), a push down and to
  // the left. Both pushes lower x, so y is what tells them apart.
  EXPECT_GT(p.transform().position().y, s);  // from the right, not from above
  EXPECT_LT(p.transform().position().x, -s);
  // The remembered one lets go: forgotten, and no push this frame.
  first.transform().position({0, -30, 0});
  const Vector3 before = p.transform().position();
  h.Step();
  // A value of -1 means that no collider is remembered. Letting go costs one frame without a push,
  // and the next frame picks up the other overlap.
  EXPECT_EQ(p.collisionHashCode, -1);
  ExpectAt(p, before.x, before.y);
  h.Step();
  EXPECT_EQ(p.collisionHashCode, earlier.GetComponent<engine::CircleCollider2D>()->GetInstanceID());
}

TEST_F(UnitMotion, APushIsIgnoredInAttackAndNeverMadeForBigUnitsOrUnitsWithoutATarget) {
  MonsterUnit& m = Dummy({10, 0, 0});
  Obstacle({0.3f, 0, 0});
  struct Case {
    const char* name;
    bool hasTarget, big;
    State state;
    bool remembers;
  };
  for (const Case c :
       {Case{"attacking", true, false, State::Attack, true}, Case{"big", true, true, State::Idle, false},
        Case{"no target", false, false, State::Idle, false}}) {
    SCOPED_TRACE(c.name);
    PlayerUnit& p = Player({0, 0, 0});
    p.target = c.hasTarget ? &m : nullptr;
    p.skipCollision = c.big;
    p.uState = c.state;
    // Starts from the opposite of the expected outcome, so a frame that leaves the field alone
    // fails the check.
    p.collisionHashCode = c.remembers ? -1 : 77;
    h.Step();
    ExpectAt(p, 0, 0);
    EXPECT_EQ(p.collisionHashCode != -1, c.remembers);
    p.gameObject().SetActive(false);
  }
}

// ---- The battle area

struct AreaCase {
  const char* name;
  Vector3 at;
  // Corrected points lie on an edge of the area. The top edge runs from (-7.5, -27) to (7, -35),
  // so x = -2.4303 gives y = -27 - 5.0697 * 8 / 14.5 = -29.7971.
  float x, y;  // where the unit is put
};

TEST_F(UnitMotion, FifteenSecondsInAUnitOutsideAnEdgeIsPutOnIt) {
  const AreaCase cases[] = {
      {"inside", {0, -38, 0}, 0, -38},
      {"above the top", {3, -25, 0}, -2.4303f, -29.7971f},
      {"far above the top: at most the far corner", {-20, -20, 0}, -7.5f, -27},
      {"below the bottom", {0, -50, 0}, 0.6321f, -47.9259f},
      {"left of the left", {-10, -36, 0}, -7.5f, -35.6185f},
      {"right of the right", {9, -42, 0}, 7, -41.7805f},
  };
  std::vector<PlayerUnit*> units;
  for (const AreaCase& c : cases) {
    units.push_back(&Player(c.at));
    units.back()->StartBattle();
  }
  h.StepSeconds(14.9);
  // Shortly before 15 s, even the units far outside are still where they were put.
  for (size_t i = 0; i < units.size(); ++i) ExpectAt(*units[i], cases[i].at.x, cases[i].at.y);
  h.StepSeconds(0.15);
  for (size_t i = 0; i < units.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    ExpectAt(*units[i], cases[i].x, cases[i].y);
  }
  // The frame after a correction is left alone; the next one corrects again.
  PlayerUnit& p = *units[1];
  p.transform().position({3, -25, 0});
  h.Step();
  ExpectAt(p, 3, -25);
  h.Step();
  ExpectAt(p, -2.4303f, -29.7971f);
}

TEST_F(UnitMotion, AKnockedBackUnitPutOnTheEdgeDoesNotMoveTheNextFrame) {
  PlayerUnit& p = Player({0, -38, 0});
  p.StartBattle();
  // Already past the 15 s, so the area check applies from the first frame.
  p.outCollDeltaTime = 20;
  p.uState = State::KnockBack;
  // Start and target are the same point outside the area, so each frame of knock-back would put
  // the unit back there.
  p.abnormalStartPos = p.abnormalPos = {3, -25, 0};
  p.abnormalDuration = 10;
  h.Step();
  ExpectAt(p, -2.4303f, -29.7971f);
  // Without the skipped frame the knock-back would pull the unit off the edge to (3, -25) again;
  // the skip also clears the flag.
  h.Step();
  ExpectAt(p, -2.4303f, -29.7971f);
  EXPECT_FALSE(p.outlineColl);
}

TEST_F(UnitMotion, TheTutorialBattleHasNoAreaCheck) {
  root.CurGameType = GameType::Tutorial;
  PlayerUnit& p = Player({3, -25, 0});
  p.StartBattle();
  // Well past the 15 s, so only the game type can explain why the unit stays outside.
  p.outCollDeltaTime = 20;
  h.Step(3);
  ExpectAt(p, 3, -25);
}

// ---- Death

TEST_F(UnitMotion, OneAndAHalfScaledSecondsAfterDeathAStillDeadUnitIsHidden) {
  PlayerUnit& p = Player({0, 0, 0});
  // At half speed the 1.5 scaled seconds take 3 real ones, which lie between the checks at 2.9 s
  // and 3.1 s.
  engine::Time::timeScale(0.5f);
  Kill(p);
  h.StepSeconds(2.9);
  EXPECT_TRUE(p.gameObject().activeSelf());
  h.StepSeconds(0.2);
  EXPECT_FALSE(p.gameObject().activeSelf());
  EXPECT_EQ(p.hpUI.get(), nullptr);
}

TEST_F(UnitMotion, AUnitRevivedMeanwhileReturnsAtItsRevivalSpotFacingTheEnemy) {
  struct Case {
    const char* name;
    bool monster;
    float facing;
  };
  for (const Case c :
       {Case{"player side faces right", false, -1}, Case{"monster side faces left", true, 1}}) {
    SCOPED_TRACE(c.name);
    PlayerUnit& enemyOfMonster = Player({-20, 0, 0});
    MonsterUnit& enemyOfPlayer = Monster({20, 0, 0});
    UnitBase& u = c.monster ? static_cast<UnitBase&>(Monster({0, 0, 0})) : Player({0, 0, 0});
    enemyOfMonster.uState = enemyOfPlayer.uState = State::Wait;
    Kill(u);
    // The revival arrives while the death routine is still waiting; the new position is applied
    // only when that wait is over.
    u.Revival({1, 2, 0});
    h.StepSeconds(1.4);
    ExpectAt(u, 0, 0);
    // Stops on the very frame of the return, before the unit can walk away from its revival spot.
    ASSERT_TRUE(h.StepUntil([&] { return u.transform().position().x != 0; }, 0.2));
    ExpectAt(u, 1, 2);
    EXPECT_EQ(u.transform().localScale().x, c.facing);
    EXPECT_EQ(u.target.get(), c.monster ? static_cast<UnitBase*>(&enemyOfMonster) : &enemyOfPlayer);
    EXPECT_EQ(u.uState, State::Run);
    for (UnitBase* x : {static_cast<UnitBase*>(&enemyOfMonster), static_cast<UnitBase*>(&enemyOfPlayer), &u})
      x->gameObject().SetActive(false);
    Field().livePlayerUnit.clear();
    Field().liveMonsterUnit.clear();
  }
}

TEST_F(UnitMotion, AFlungVictimFliesOffEasedOutAndSpins) {
  PlayerUnit& p = Player({0, 0, 0});
  engine::Time::timeScale(1.5f);
  p.hp(0);
  p.uState = State::Death;
  p.outDeath = true;
  const Vector3 dir{0.6f, 0.8f, 0};
  p.DeathStartPos = {1, 1, 0};
  p.DeathDirVec = dir;
  p.DeathTargetPos = p.DeathStartPos + dir * 20;
  p.deltaTime = 0;
  for (int frame = 1; frame <= 50; ++frame) {
    // The first frame has t = 0 and each later one adds 0.025, so the flight ends at frame 41 and
    // the last frames check that it holds there.
    const float t = std::min(1.0f, static_cast<float>(frame - 1) * 1.5f * kFrame);
    const float e = t * (2 - t);
    h.Step();
    SCOPED_TRACE(frame);
    // The path is 20 * (0.6, 0.8) = (12, 16), with a fixed lead of 0.6 along the direction. At
    // frame 21, t = 0.5 and e = 0.75, so x = 1 + 9 + 0.36 = 10.36.
    ExpectAt(p, 1 + 12 * e + 0.6f * 0.6f, 1 + 16 * e + 0.8f * 0.6f);
    const float z = p.transform().localRotation().eulerAngles().z;
    // The spin is 60 degrees a frame whatever the time scale, and it goes on after the flight has
    // ended.
    EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), std::fmod(60.0f * static_cast<float>(frame), 360.0f), 0.01f);
  }
}

}  // namespace
