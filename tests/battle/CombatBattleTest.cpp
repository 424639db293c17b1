// Combat on a running field: the ability's targets and their order, repeats, auras, buffs on the
// game clock, and a whole fixture battle that decides itself.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/Projectile.h"
#include "engine/core/Transform.h"
#include "engine/system/Random.h"
#include "tests/support/CombatFixture.h"

namespace {

using namespace combat;

// Puts units into a running field by hand. A helper creates the unit through the fixture, places
// it, gives it the Melee role and enters it both in the field's live list and in its search
// positions, so an ability's target search can find it. The tests then call Attack directly or
// step the harness and read hit points, buffs and scene objects.
class CombatField : public CombatFixture {
 protected:
  // A monster at (x, y) with the hit points given, entered in the field's search set.
  MonsterUnit& Enemy(float x, float y = 0, float hp = 1000) {
    // The fixture's helper takes an x alone, so the full position is set on the next line. The
    // attack of 10 is fixed for both sides.
    MonsterUnit& m = Theirs(hp, 10, x);
    m.transform().position({x, y, 0});
    // Melee is the role most abilities below ask for. A test that wants a unit passed over changes
    // the role afterwards.
    m.UPType = UnitBase::UnitPropertyType::Melee;
    Field().liveMonsterUnit.emplace_back(&m);
    // The positions are refreshed after each added unit, so a test may strike at once without
    // stepping a frame first.
    Field().UpdateMonsterTreePosition();
    return m;
  }
  // The player's counterpart of Enemy, with the same order of steps: place, give the role, list,
  // then refresh the search positions.
  PlayerUnit& Friend(float x, float y = 0, float hp = 1000) {
    PlayerUnit& p = Ours(hp, 10, x);
    p.transform().position({x, y, 0});
    p.UPType = UnitBase::UnitPropertyType::Melee;
    Field().livePlayerUnit.emplace_back(&p);
    Field().UpdatePlayerTreePosition();
    return p;
  }
  // Returns the indices of the wounded in the order of the vector passed in. It compares hit
  // points with the maximum, so it tells who was struck but not how often or how hard.
  static std::vector<int> Struck(const std::vector<MonsterUnit*>& all) {
    std::vector<int> out;
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i]->hp() < all[i]->GetMaxHP()) out.push_back(static_cast<int>(i));
    return out;
  }
  // Counts the projectiles in the scene, whoever fired them, so tests compare it with a count
  // taken beforehand.
  int Flying() const { return static_cast<int>(engine::FindObjectsOfType<Projectile>().size()); }
};

// The target stands at 5 and the others at 6 and 9, so a range bonus of 2 is what brings in the
// one 4 away. The count is the row's value plus the hero's: 1 + 1 strikes two. A value of -999
// lifts the limit, and 0 strikes no one, not even the target itself. With attack type 2 and a
// count of two, the maxima of 300 and 200 win and the target with 100 is left out.
TEST_F(CombatField, AnAbilityStrikesTheCandidatesAroundTheTargetInTheirOrder) {
  struct Case {
    const char* name;
    int attackType, targetValue;
    float cntAdd, rangeAdd;
    std::vector<int> struck;  // of the monsters below, by position
  } cases[] = {
      {"around the target within its range", 1, 3, 0, 0, {0, 1}},
      {"the range grows by the hero's", 1, 3, 0, 2, {0, 1, 2}},
      {"the count grows by the hero's", 1, 1, 1, 2, {0, 1}},
      {"none when the count is none", 1, 0, 0, 2, {}},
      {"every one found", 1, -999, 0, 2, {0, 1, 2}},
      {"the highest maxima first", 2, 2, 0, 2, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the units of the previous case from the field, since they still stand at the same
    // places and would take up the count.
    Field().liveMonsterUnit.clear();
    PlayerUnit& unit = Ours(100, 10);
    unit.range = 10;
    auto row = Row(UnitBase::AbilityType::HpFirst, 0, 0, c.attackType);
    row->target_value(c.targetValue);
    Give(unit, row);
    // The tanker at 5.5 is nearer to the target than the second candidate, so only this role
    // filter keeps it from being struck.
    unit.abilityTargetTypes = {UnitBase::UnitPropertyType::Melee};
    unit.target_cnt_add = c.cntAdd;
    unit.atk_range_add = c.rangeAdd;
    // The target, one beside it, one 4 away; the larger maxima further off.
    std::vector<MonsterUnit*> all = {&Enemy(5, 0, 100), &Enemy(6, 0, 200), &Enemy(9, 0, 300)};
    // Out of the roles asked for.
    MonsterUnit& tanker = Enemy(5.5f, 0, 1000);
    tanker.UPType = UnitBase::UnitPropertyType::Tanker;
    // The target is the centre of the search. The vector is filled from a braced list, which C++
    // evaluates left to right, so index 0 is the unit at 5.
    unit.target = all[0];
    unit.Attack();
    EXPECT_EQ(Struck(all), c.struck);
    EXPECT_FLOAT_EQ(tanker.hp(), 1000);
  }
}

// The row's last argument is the immune flag. It withholds the stun from a boss but not the blow:
// all three cases lose 10 of 1000 hit points, and the state alone tells them apart.
TEST_F(CombatField, AnImmuneRowLeavesBigCandidatesUntouchedButStillStrikesThem) {
  struct Case {
    const char* name;
    int immune;
    bool boss, stunned;
  } cases[] = {
      {"ordinary candidate", 1, false, true},
      {"boss, immune row", 1, true, false},
      {"boss, open row", 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Field().liveMonsterUnit.clear();
    PlayerUnit& unit = Ours(100, 10);
    unit.range = 10;
    Give(unit, Row(UnitBase::AbilityType::Stun, 1500, 0, 1, c.immune));
    // Boss has to be among the roles, or the boss would not be a candidate and its missing stun
    // would prove nothing.
    unit.abilityTargetTypes = {UnitBase::UnitPropertyType::Melee, UnitBase::UnitPropertyType::Boss};
    MonsterUnit& foe = c.boss ? Boss(1000, 3) : Enemy(3);
    // The fixture's Boss is not entered in the field, unlike a unit made by Enemy, so it is listed
    // and its position refreshed here.
    if (c.boss) {
      Field().liveMonsterUnit.emplace_back(&foe);
      Field().UpdateMonsterTreePosition();
    }
    unit.target = &foe;
    unit.Attack();
    EXPECT_FLOAT_EQ(foe.hp(), 990);
    EXPECT_EQ(foe.uState == UnitBase::UnitState::Stun, c.stunned);
  }
}

// Follows one hit object through its pool: shown at the struck unit's HitTF, hidden when its clip
// ends, then shown again for a later blow on another target.
TEST_F(CombatField, AMeleeHitEffectLandsOnTheStruckAndIsKeptForTheNextBlowAtItsEnd) {
  PlayerUnit& unit = Ours(100, 10);
  unit.Clear();
  unit.effectPath = "Effect/Hit/Slash";
  MonsterUnit& foe = Enemy(0.5f, 0.25f);
  foe.Clear();
  unit.target = &foe;
  unit.Attack();
  // The first hit appears after a step, not within Attack itself.
  h.Step();
  std::vector<engine::GameObject*> hits = h.FindAll("HitEffect");
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0]->transform().position(), foe.HitTF->position());
  // The reference is kept across frames to show that the object is hidden rather than destroyed,
  // and later that the very same object returns.
  engine::Ref<engine::GameObject> hit(hits[0]);
  // FindAll also returns hidden hits waiting in the pool, so the visible ones are filtered out by
  // activeInHierarchy.
  auto shown = [this] {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* go : h.FindAll("HitEffect"))
      if (go->activeInHierarchy()) out.push_back(go);
    return out;
  };
  // Two blows at once show two hits; the first one's end hides it, and the next blow shows it
  // again from its start on its own target.
  unit.Attack();
  h.Step();
  EXPECT_EQ(shown().size(), 2u);
  h.StepSeconds(1.5);
  ASSERT_TRUE(hit);
  EXPECT_FALSE(hit->activeSelf());
  EXPECT_TRUE(shown().empty());
  // Stands elsewhere than the first foe, so a reused hit that kept its old position would fail the
  // comparison below.
  MonsterUnit& other = Enemy(0.75f, -0.25f);
  other.Clear();
  unit.target = &other;
  unit.Attack();
  h.Step();
  hits = shown();
  ASSERT_EQ(hits.size(), 1u);
  // Two hidden hits are waiting by now, and the one hidden first is expected back.
  EXPECT_EQ(hits[0], hit.get());
  EXPECT_EQ(hits[0]->transform().position(), other.HitTF->position());
  auto* animator = hits[0]->GetComponent<engine::anim::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->CurrentState(0).IsName("Play"));
}

// Hits that ran out grow by a quarter: the fifth blow while four hits still play loads its own
// and a spare, which arrives hidden and is the next blow's.
TEST_F(CombatField, HitsThatRunOutGrowByAQuarterWithASpareForTheNextBlow) {
  // Traces the pool size: four blows make 4 hits with no spare, the fifth finds none free and
  // brings its own plus 4 / 4 = 1 spare, and the sixth uses that spare, leaving the total at 6.
  PlayerUnit& unit = Ours(100, 10);
  unit.Clear();
  unit.effectPath = "Effect/Hit/Slash";
  MonsterUnit& foe = Enemy(0.5f, 0.25f);
  foe.Clear();
  unit.target = &foe;
  // Counts the hits whose visibility equals the argument: true for those playing, false for the
  // spares.
  auto count = [this](bool shown) {
    int n = 0;
    for (engine::GameObject* go : h.FindAll("HitEffect")) n += go->activeInHierarchy() == shown;
    return n;
  };
  for (int i = 0; i < 4; ++i) unit.Attack();
  h.Step();
  EXPECT_EQ(count(true), 4);
  EXPECT_EQ(count(false), 0) << "a pool under four loads no spare";
  unit.Attack();
  h.Step();
  EXPECT_EQ(count(true), 5);
  EXPECT_EQ(count(false), 1);
  unit.Attack();
  // Checked before any step: a waiting spare needs no loading, unlike the hits before it.
  EXPECT_EQ(count(true), 6) << "the spare shows at once";
  EXPECT_EQ(count(false), 0);
  h.Step();
  // The step gives a load started by the sixth blow the chance to arrive. A total still at 6 shows
  // there was none.
  EXPECT_EQ(count(true) + count(false), 6);
}

// Builds the same field twice for each seed and expects the same victim both times, then expects
// the eight seeds to disagree at least once, so a fixed choice would fail too.
TEST_F(CombatField, ARandomOrderFollowsTheSeed) {
  auto pick = [this](std::uint32_t seed) {
    Field().liveMonsterUnit.clear();
    PlayerUnit& unit = Ours(100, 10);
    unit.range = 10;
    // Attack type 3 is the random order. The row is left with its own count, which strikes one
    // unit.
    Give(unit, Row(UnitBase::AbilityType::HpFirst, 0, 0, 3));
    unit.abilityTargetTypes = {UnitBase::UnitPropertyType::Melee};
    std::vector<MonsterUnit*> all;
    // Six candidates from 5 to 5.5 stand close around the target, so distance rules none of them
    // out.
    for (int i = 0; i < 6; ++i) all.push_back(&Enemy(5 + 0.1f * i, 0));
    unit.target = all[0];
    // Seeding comes last, right before the blow, so that nothing drawn while the units are set up
    // can shift the sequence.
    engine::Random::InitState(seed);
    UnitBase::ReseedClassRandom();
    unit.Attack();
    const auto s = Struck(all);
    EXPECT_EQ(s.size(), 1u);
    // A failed EXPECT does not stop the function, so an empty result must not be indexed. ASSERT
    // is no choice here, because it cannot be used in a function that returns a value.
    return s.empty() ? -1 : s[0];
  };
  std::set<int> picked;
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    const int first = pick(seed);
    EXPECT_EQ(pick(seed), first) << seed;
    picked.insert(first);
  }
  EXPECT_GT(picked.size(), 1u);
}

// The archer's own target stands at 3, yet the projectile must strike the unit at 15 and leave
// those at 3 and 8 unhurt.
TEST_F(CombatField, ABackLineUnitAimsAroundTheFarthestEnemy) {
  PlayerUnit& archer = Ours(100, 10);
  archer.attackType = UnitBase::AttackType::Ranged;
  archer.range = 10;
  archer.projectile_time = 0.1f;
  Give(archer, Row(UnitBase::AbilityType::BackLineFirst, 0, 0));
  archer.abilityTargetTypes = {UnitBase::UnitPropertyType::Melee};
  std::vector<MonsterUnit*> all = {&Enemy(3), &Enemy(8), &Enemy(15)};
  archer.target = all[0];
  archer.Attack();
  // Leaves time for the projectile to load and for its flight of 0.1 s.
  h.StepSeconds(0.5);
  EXPECT_EQ(Struck(all), std::vector<int>{2});
}

// The berserk value of 3 makes one attack three shots. At a fifth of a second apart they leave at
// about 0, 0.2 and 0.4 s, so half a second covers them all. Hiding the shooter after the first
// cancels the other two.
TEST_F(CombatField, RangedRepeatsFireAFifthOfASecondApartUnlessTheShooterWent) {
  for (bool hide : {false, true}) {
    SCOPED_TRACE(hide ? "hidden after the first" : "all three");
    Field().liveMonsterUnit.clear();
    PlayerUnit& archer = Ours(100, 10);
    archer.attackType = UnitBase::AttackType::Ranged;
    archer.range = 10;
    // A flight of 5 s keeps each projectile in the air while it is counted.
    archer.projectile_time = 5;
    Give(archer, Row(UnitBase::AbilityType::Berserk, 30000, 3000));
    archer.abilityTargetTypes = {UnitBase::UnitPropertyType::Melee};
    // The buff goes straight into the list, which spares wounding the archer down to the berserk
    // threshold.
    archer.buffInfo.push_back({archer.UniqueIdx, UnitBase::AddStatType::berserk, 3, 9999, Now()});
    MonsterUnit& foe = Enemy(3);
    foe.Clear();
    // Standing by: only the blow below shoots.
    archer.Clear();
    archer.target = &foe;
    const int before = Flying();
    h.SetFixedDelta(0.05);
    archer.Attack();
    EXPECT_EQ(Flying(), before);
    h.Step(2);  // the first waits one frame, then its projectile loads
    EXPECT_EQ(Flying(), before + 1);
    if (hide) archer.gameObject().SetActive(false);
    h.StepSeconds(0.5);
    EXPECT_EQ(Flying(), before + (hide ? 1 : 3));
    // Removes the shooter, then waits longer than the 5 s flight, so the next round starts without
    // leftovers.
    engine::Destroy(&archer.gameObject());
    h.StepSeconds(6);
  }
}

// The melee form: the first of three blows lands within Attack, the other two over the next half
// second. Each strikes both candidates for 10, so 1000 falls to 990 and then to 970.
TEST_F(CombatField, ABerserkBlowStrikesAgainAndTheRepeatsHoldForTheNextCandidates) {
  PlayerUnit& unit = Ours(100, 10);
  unit.range = 10;
  auto row = Row(UnitBase::AbilityType::Berserk, 30000, 3000);
  // A count of two, so the repeats are seen to reach the second candidate as well as the target.
  row->target_value(2);
  Give(unit, row);
  unit.abilityTargetTypes = {UnitBase::UnitPropertyType::Melee};
  unit.buffInfo.push_back({unit.UniqueIdx, UnitBase::AddStatType::berserk, 3, 9999, Now()});
  MonsterUnit& first = Enemy(3);
  MonsterUnit& second = Enemy(3.5f);
  unit.target = &first;
  h.SetFixedDelta(0.05);
  unit.Attack();
  EXPECT_FLOAT_EQ(first.hp(), 990);
  EXPECT_FLOAT_EQ(second.hp(), 990);
  h.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(first.hp(), 970);
  EXPECT_FLOAT_EQ(second.hp(), 970);
}

// Each bystander fails exactly one condition: same is in reach but of the giver's kind, far stands
// 6 away with a range of 4, and enemy is on the other side. Near, 2 away and of another kind, gets
// the buff.
TEST_F(CombatField, AnAuraBuffsItsNeighboursOfOtherKindsAndNeverStacks) {
  h.SetFixedDelta(0.05);
  PlayerUnit& giver = Friend(0);
  giver.UniqueIdx = 40;
  // A row value of 10000 is 10 percent, which near shows as a factor of 1.1.
  auto row = Row(UnitBase::AbilityType::BuffAtk, 10000, 0, 0);
  row->range(4);
  Give(giver, row);
  giver.abilityTargetTypes = {UnitBase::UnitPropertyType::Melee};
  PlayerUnit& near = Friend(2);
  near.UnitIndex = kRangedUnit;
  PlayerUnit& same = Friend(1);  // the giver's own kind
  PlayerUnit& far = Friend(6);
  far.UnitIndex = kRangedUnit;
  MonsterUnit& enemy = Enemy(1.5f);
  h.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(near.GetBuffStat(UnitBase::AddStatType::atk), 1.1f);
  EXPECT_FALSE(same.IsBuff(UnitBase::AddStatType::atk));
  EXPECT_FALSE(far.IsBuff(UnitBase::AddStatType::atk));
  EXPECT_FALSE(giver.IsBuff(UnitBase::AddStatType::atk));
  EXPECT_FALSE(enemy.IsBuff(UnitBase::AddStatType::atk));
  // Time for several renewals. A single entry afterwards shows that they refresh the buff rather
  // than add to it.
  h.StepSeconds(2);
  EXPECT_EQ(near.buffInfo.size(), 1u);
  // Out of reach: the last renewal lasts its second.
  near.transform().position({9, 0, 0});
  // The second of the last renewal, with some slack for when that renewal fell.
  h.StepSeconds(1.6);
  EXPECT_FALSE(near.IsBuff(UnitBase::AddStatType::atk));
}

// The buff lasts one second from Now(). A time scale of 0 stops scaled time, so the buff could not
// end here if its duration were counted in scaled frame time.
TEST_F(CombatField, BuffsRunOnTheGameClockWhileTheGameIsPaused) {
  PlayerUnit& unit = Friend(0);
  unit.AddBuff({3, UnitBase::AddStatType::atk, 10, 1, Now(), 0, 0, UnitBase::AbilityType::BuffAtk});
  h.SetTimeScale(0);
  h.Step();
  ASSERT_TRUE(unit.IsBuff(UnitBase::AddStatType::atk));
  h.StepSeconds(1.2);
  EXPECT_FALSE(unit.IsBuff(UnitBase::AddStatType::atk));
}

// ---- A whole battle

class FixtureBattle : public BattleFixture {};

// Runs a battle from Init to its result without steering any unit, then checks that the result
// came once, that it matches the units left and that no error was logged.
TEST_F(FixtureBattle, ThirtyAgainstThirtyEndsInExactlyOneResult) {
  Army(kMeleeUnit, 15);
  Army(kRangedUnit, 15);
  InGameBattle& battle = Field();
  // Keeps every call rather than the last one, so a repeated result shows up in the size.
  std::vector<bool> results;
  // Set before Init, so no result can be missed.
  battle.OnResult = [&results](bool win) { results.push_back(win); };
  battle.Init({Entry(kMelee, 15), Entry(kRanged, 15)}, false, false);
  ASSERT_TRUE(StepUntilStarted(battle));
  ASSERT_EQ(battle.livePlayerUnit.size(), 30u);
  ASSERT_EQ(battle.liveMonsterUnit.size(), 30u);
  // The 180 is a limit in seconds. The wait ends early at the first result.
  EXPECT_TRUE(h.StepUntil([&] { return !results.empty(); }, 180));
  // Runs on past the end to give a second result the chance to appear.
  h.StepSeconds(5);
  ASSERT_EQ(results.size(), 1u);
  // The losing side has no one standing.
  int standing = 0;
  // True means the player won, so the monsters are counted, otherwise the players. Empty entries
  // in the lists count as fallen.
  if (results[0]) {
    for (const auto& m : battle.liveMonsterUnit)
      if (m && !m->IsDeath()) ++standing;
  } else {
    for (const auto& p : battle.livePlayerUnit)
      if (p && !p->IsDeath()) ++standing;
  }
  EXPECT_EQ(standing, 0);
  EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
