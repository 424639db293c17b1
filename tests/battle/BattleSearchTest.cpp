// The battle's target searches and a unit's search for its target.
#include <gtest/gtest.h>

#include "tests/battle/BattleLoopFixture.h"

namespace {

using State = UnitBase::UnitState;
using Side = UnitBase::UnitType;
using Role = UnitBase::UnitPropertyType;

class BattleSearch : public BattleLoopFixture {};

TEST_F(BattleSearch, TheNearestSearchTakesTheFirstLivingInTheQuerysOrder) {
  InGameBattle& battle = Running();
  // Monsters 1 to 7 units away along x; the searcher stands at the origin.
  std::vector<MonsterUnit*> m;
  for (int d = 1; d <= 7; ++d) m.push_back(&Monster({static_cast<float>(d), 0, 0}));
  EXPECT_EQ(battle.GetNearTargetUnit(Side::Player, {0, 0, 0}, 1), m[0]);
  // With 5: the farthest living of the five nearest.
  EXPECT_EQ(battle.GetNearTargetUnit(Side::Player, {0, 0, 0}, 5), m[4]);
  m[4]->hp(0);
  EXPECT_EQ(battle.GetNearTargetUnit(Side::Player, {0, 0, 0}, 5), m[3]);
  // The nearest dead: nothing with 1, though others live.
  m[0]->hp(0);
  EXPECT_EQ(battle.GetNearTargetUnit(Side::Player, {0, 0, 0}, 1), nullptr);
  for (int i = 0; i < 5; ++i) m[static_cast<size_t>(i)]->hp(0);
  EXPECT_EQ(battle.GetNearTargetUnit(Side::Player, {0, 0, 0}, 5), nullptr);
  // A monster searches the player side, which is empty.
  EXPECT_EQ(battle.GetNearTargetUnit(Side::Monster, {0, 0, 0}, 5), nullptr);
  EXPECT_EQ(battle.GetNearTargetUnit(static_cast<Side>(2), {0, 0, 0}, 5), nullptr);
  // Before the start nothing answers.
  m[1]->hp(10);
  EXPECT_EQ(battle.GetNearTargetUnit(Side::Player, {0, 0, 0}, 5), m[1]);
  battle.IsStartBattle = false;
  EXPECT_EQ(battle.GetNearTargetUnit(Side::Player, {0, 0, 0}, 5), nullptr);
}

TEST_F(BattleSearch, AResultBeyondTheLiveListAsItIsNowNamesNothing) {
  InGameBattle& battle = Running();
  MonsterUnit& far = Monster({3, 0, 0});
  Monster({2, 0, 0});
  Monster({1, 0, 0});
  // The nearest (index 2) leaves the list before the next refresh.
  battle.liveMonsterUnit.pop_back();
  EXPECT_EQ(battle.GetNearTargetUnit(Side::Player, {0, 0, 0}, 1), nullptr);
  EXPECT_EQ(battle.GetNearTargetUnit(Side::Player, {0, 0, 0}, 5), &far);
  battle.liveMonsterUnit.clear();
  EXPECT_EQ(battle.GetFarTargetUnit(Side::Player, {0, 0, 0}), nullptr);
  std::vector<UnitBase*> out;
  EXPECT_TRUE(battle.GetPropertyTargetUnit(Side::Player, {0, 0, 0}, 10, 99, {Role::Melee}, out));
  EXPECT_TRUE(out.empty());
}

TEST_F(BattleSearch, TheFarSearchLooksAtAHundredMonstersOrAtTheNearestPlayerUnit) {
  InGameBattle& battle = Running();
  MonsterUnit& a = Monster({4, 0, 0});
  MonsterUnit& b = Monster({0, 4, 0});
  MonsterUnit& nearM = Monster({1, 0, 0});
  // Equal distances: the first in the query's order stays (the higher index comes first there).
  EXPECT_EQ(battle.GetFarTargetUnit(Side::Player, {0, 0, 0}), &b);
  b.hp(0);
  EXPECT_EQ(battle.GetFarTargetUnit(Side::Player, {0, 0, 0}), &a);
  a.hp(0);
  nearM.hp(0);
  EXPECT_EQ(battle.GetFarTargetUnit(Side::Player, {0, 0, 0}), nullptr);

  PlayerUnit& nearest = Player({1, 0, 0});
  PlayerUnit& farther = Player({5, 0, 0});
  EXPECT_EQ(battle.GetFarTargetUnit(Side::Monster, {0, 0, 0}), &nearest);
  nearest.hp(0);
  EXPECT_EQ(battle.GetFarTargetUnit(Side::Monster, {0, 0, 0}), nullptr);
  EXPECT_FALSE(farther.IsDeath());
  battle.IsStartBattle = false;
  EXPECT_EQ(battle.GetFarTargetUnit(Side::Player, {0, 0, 0}), nullptr);
}

TEST_F(BattleSearch, ThePropertySearchFiltersByRoleLifeAndCountWithinTheRadius) {
  InGameBattle& battle = Running();
  std::vector<UnitBase*> out{nullptr};
  // Before the start: no list at all.
  battle.IsStartBattle = false;
  EXPECT_FALSE(battle.GetPropertyTargetUnit(Side::Player, {0, 0, 0}, 5, 99, {Role::Melee}, out));
  EXPECT_TRUE(out.empty());

  MonsterUnit& onEdge = Monster({3, 4, 0});  // exactly 5 away
  MonsterUnit& inside = Monster({1, 0, 0});
  Monster({5.01f, 0, 0});  // just outside
  MonsterUnit& dead = Monster({2, 0, 0});
  dead.hp(0);
  MonsterUnit& tanker = Monster({0.5f, 0, 0}, 10, 10, kTanker);
  EXPECT_TRUE(battle.GetPropertyTargetUnit(Side::Player, {0, 0, 0}, 5, 99, {Role::Melee}, out));
  EXPECT_EQ(out, (std::vector<UnitBase*>{&inside, &onEdge}));
  EXPECT_TRUE(battle.GetPropertyTargetUnit(Side::Player, {0, 0, 0}, 5, 99, {Role::Melee, Role::Tanker}, out));
  EXPECT_EQ(out, (std::vector<UnitBase*>{&tanker, &inside, &onEdge}));
  EXPECT_TRUE(battle.GetPropertyTargetUnit(Side::Player, {0, 0, 0}, 5, 1, {Role::Melee, Role::Tanker}, out));
  EXPECT_EQ(out, (std::vector<UnitBase*>{&tanker}));
  // A side that is neither: an empty list.
  EXPECT_TRUE(battle.GetPropertyTargetUnit(static_cast<Side>(2), {0, 0, 0}, 5, 99, {Role::Melee}, out));
  EXPECT_TRUE(out.empty());
}

TEST_F(BattleSearch, APropertySearchWithMoreMatchesThanItsCountKeepsTheFirstInOrder) {
  InGameBattle& battle = Running();
  // 120 player units on one spot: equal distances, in list order.
  for (int i = 0; i < 120; ++i) Player({2, 0, 0});
  std::vector<UnitBase*> out;
  EXPECT_TRUE(battle.GetPropertyTargetUnit(Side::Monster, {0, 0, 0}, 3, 99, {Role::Tanker}, out));
  ASSERT_EQ(out.size(), 99u);
  for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i], battle.livePlayerUnit[i].get()) << i;
}

struct StateCase {
  const char* name;
  float targetX;  // -1: no target
  State expected;
};

TEST_F(BattleSearch, TheSearchPicksIdleAttackOrRunByTheTargetsDistance) {
  const StateCase cases[] = {
      {"no enemy", -1, State::Idle},
      {"within range", 0.9f, State::Attack},
      {"at the range", 1.0f, State::Run},
      {"beyond", 4, State::Run},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    InGameBattle& battle = Running();
    battle.liveMonsterUnit.clear();
    battle.UpdateMonsterTreePosition();
    MonsterUnit* m = c.targetX >= 0 ? &Monster({c.targetX, 0, 0}) : nullptr;
    PlayerUnit& p = Player({0, 0, 0});
    p.SearchUnit(false, true);
    EXPECT_EQ(p.target.get(), m);
    EXPECT_EQ(p.uState, c.expected);
  }
}

TEST_F(BattleSearch, TheSearchTriesFiveWhenTheNearestIsDead) {
  MonsterUnit& dead = Monster({1, 0, 0});
  Monster({2, 0, 0});
  MonsterUnit& third = Monster({3, 0, 0});
  dead.hp(0);
  PlayerUnit& p = Player({0, 0, 0});
  p.SearchUnit(false, true);
  EXPECT_EQ(p.target.get(), &third);
  EXPECT_EQ(p.uState, State::Run);
}

TEST_F(BattleSearch, AUnitInAStatusOnlyLosesItsTargetAndADeadOneIgnoresTheCall) {
  MonsterUnit& m = Monster({0.5f, 0, 0});
  PlayerUnit& p = Player({0, 0, 0});
  p.target = &m;
  p.uState = State::Stun;
  p.SearchUnit(false, true);
  EXPECT_EQ(p.target.get(), nullptr);
  EXPECT_EQ(p.uState, State::Stun);
  // Dead by its hit points, or in its death state: nothing without revival.
  p.uState = State::Idle;
  p.hp(0);
  p.SearchUnit(false, true);
  EXPECT_EQ(p.target.get(), nullptr);
  EXPECT_EQ(p.uState, State::Idle);
  // With revival but still without hit points it is put in Death directly.
  p.SearchUnit(true, true);
  EXPECT_EQ(p.uState, State::Death);
  EXPECT_TRUE(Field().livePlayerUnit.size() == 1u);
  p.SearchUnit(false, true);
  EXPECT_EQ(p.uState, State::Death);
  // Revived: it searches.
  p.hp(10);
  p.SearchUnit(true, true);
  EXPECT_EQ(p.target.get(), &m);
  EXPECT_EQ(p.uState, State::Attack);
  // Before the start nothing happens.
  p.target = nullptr;
  Field().IsStartBattle = false;
  p.SearchUnit(false, true);
  EXPECT_EQ(p.target.get(), nullptr);
}

TEST_F(BattleSearch, ARevivedUnitMakesTheOtherSidesIdleUnitsSearch) {
  MonsterUnit& idle = Monster({3, 0, 0});
  MonsterUnit& busy = Monster({4, 0, 0});
  MonsterUnit& other = Monster({9, 0, 0});
  busy.target = &other;  // any target: it keeps it
  PlayerUnit& p = Player({0, 0, 0});
  p.SearchUnit(false, true);
  EXPECT_EQ(idle.target.get(), nullptr);
  p.SearchUnit(true, true);
  EXPECT_EQ(idle.target.get(), &p);
  EXPECT_EQ(busy.target.get(), &other);
  EXPECT_EQ(other.target.get(), &p);
}

TEST_F(BattleSearch, TheTargetsDeathMakesEverySearcherSearchAgain) {
  MonsterUnit& first = Monster({1, 0, 0});
  MonsterUnit& second = Monster({2, 0, 0});
  PlayerUnit& a = Player({0, 0, 0});
  PlayerUnit& b = Player({0, 0.1f, 0});
  PlayerUnit& gone = Player({0, -0.1f, 0});
  PlayerUnit& dying = Player({0, 0.2f, 0});
  for (PlayerUnit* p : {&a, &b, &gone, &dying}) p->SearchUnit(false, true);
  a.SearchUnit(false, true);
  // A searcher that went, and one that died meanwhile, do nothing at the target's death.
  engine::DestroyImmediate(&gone.gameObject());
  dying.hp(0);
  Kill(first);
  EXPECT_EQ(a.target.get(), &second);
  EXPECT_EQ(b.target.get(), &second);
  EXPECT_EQ(dying.target.get(), &first);
  // A unit that has since changed target still searches again when its old target dies.
  MonsterUnit& third = Monster({-1.5f, 0, 0});
  a.SearchUnit(false, true);
  EXPECT_EQ(a.target.get(), &third);
  b.target = &third;
  Kill(second);
  EXPECT_EQ(a.target.get(), &third);
  EXPECT_EQ(b.target.get(), &third);
}

}  // namespace
