// Combat of the battle units: the blow and its sound, damage and its reduction, instant death,
// buffs and damage over time, berserk, vampire and heals, status effects and tints.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/InGameUnitHpUI.h"
#include "battle/Projectile.h"
#include "core/Materials.h"
#include "core/effects/BerserkEffect.h"
#include "core/effects/DamageCriticalEffect.h"
#include "core/effects/DamageEffect.h"
#include "core/effects/DamageHeroEffect.h"
#include "core/effects/DamagePoisonEffect.h"
#include "core/effects/DamageRecoverEffect.h"
#include "core/effects/HealEffect.h"
#include "core/effects/PoisoningEffect.h"
#include "core/effects/PowerUpEffect.h"
#include "core/effects/StunEffect.h"
#include "data/player/TimeSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/system/TimeSpan.h"
#include "engine/ui/Text.h"
#include "tests/support/CombatFixture.h"

namespace {

using namespace combat;
using Combat = CombatFixture;

// ---- The blow and its sound

TEST_F(Combat, ABlowOutOfReachOrWithoutATargetDoesNothingNotEvenASound) {
  // Reach is tested on each axis by itself with a limit of 2. The foe at (1.9, -1.9) is about 2.7
  // away in a straight line and is still struck, while 2.1 on one axis alone is too far.
  struct Case {
    const char* name;
    bool hasTarget;
    engine::Vector3 at;
    bool strikes;
  } cases[] = {
      {"within range", true, {0.5f, 0.3f, 0}, true}, {"within twice the range", true, {1.9f, -1.9f, 0}, true},
      {"too far in x", true, {2.1f, 0, 0}, false},   {"too far in y", true, {0, -2.1f, 0}, false},
      {"no target", false, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder outlives a case, so it is emptied for the exact counts below.
    sound->played.clear();
    PlayerUnit& unit = Ours(100, 10);
    MonsterUnit& foe = Theirs(100);
    foe.transform().position(c.at);
    if (c.hasTarget) unit.target = &foe;
    unit.Attack();
    EXPECT_EQ(foe.hp(), c.strikes ? 90 : 100);
    EXPECT_EQ(Played("effect_vorel_battle_basic_attack").size(), c.strikes ? 1u : 0u);
    // The total is checked next to the named sound, so a different sound in its place, or one
    // beside it, would fail too.
    EXPECT_EQ(sound->played.size(), c.strikes ? 1u : 0u);
  }
}

// The foe stands well within reach and is set as the target, so IsStartBattle is the one thing
// holding the blow back.
TEST_F(Combat, ABattleNotStartedHasNoBlows) {
  PlayerUnit& unit = Ours(100);
  MonsterUnit& foe = Theirs(100, 10, 0.5f);
  unit.target = &foe;
  Field().IsStartBattle = false;
  unit.Attack();
  EXPECT_EQ(foe.hp(), 100);
  EXPECT_TRUE(sound->played.empty());
}

// A big unit takes its sound from UnitIndex and falls back on nothing: an index without a sound
// stays silent instead of playing the basic attack. The blow lands either way.
TEST_F(Combat, ABigUnitPlaysTheSoundOfItsDesignIndex) {
  struct Case {
    int index;
    const char* key;
  } cases[] = {{10203, "effect_vorel_battle_explosion_1"},
               {39500, "effect_vorel_battle_explosion_5"},
               {10603, "effct_vorel_battle_claw_1"},
               {29000, nullptr},
               {12345, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    sound->played.clear();
    PlayerUnit& unit = Ours(100);
    // This flag is what makes the unit count as big, here and in the tests below.
    unit.skipCollision = true;
    unit.UnitIndex = c.index;
    MonsterUnit& foe = Theirs(100, 10, 0.5f);
    unit.target = &foe;
    unit.Attack();
    EXPECT_EQ(foe.hp(), 90);
    if (c.key) {
      EXPECT_EQ(sound->played, std::vector<std::string>{c.key});
    } else {
      EXPECT_TRUE(sound->played.empty());
    }
  }
}

// ---- Damage

TEST_F(Combat, TheBlowIsTheAttackTimesItsAttackBuffs) {
  // Attack buffs add up before they multiply: 8 * (1 + 0.25 + 0.25) = 12, where multiplying one
  // after the other would give 12.5. The hp buff must not count.
  PlayerUnit& unit = Ours(100, 8);
  unit.buffInfo.push_back({1, Stat::atk, 25});
  unit.buffInfo.push_back({2, Stat::atk, 25});
  unit.buffInfo.push_back({3, Stat::hp, 50});
  EXPECT_FLOAT_EQ(unit.SendDamage(), 12);
  // With this bonus the blow becomes the fixed instant-death damage, whatever the attack and its
  // buffs are.
  unit.instant_death_add = 1000;
  EXPECT_FLOAT_EQ(unit.SendDamage(), UnitBase::instant_death_damage);
}

// An hp buff of 100 doubles the hit points shown, so 30 damage takes 30 / 2 = 15 from the base:
// 100 falls to 85, shown as 170. The field _hp holds the base, hp() the multiplied value.
TEST_F(Combat, DamageFallsOnTheBaseHitPointsThroughTheHpMultiplier) {
  MonsterUnit& foe = Theirs(100);
  foe.buffInfo.push_back({1, Stat::hp, 100});
  foe.ReceiveDamage(nullptr, 30, Ability::None);
  EXPECT_FLOAT_EQ(foe._hp, 85);
  EXPECT_FLOAT_EQ(foe.hp(), 170);
}

// Each case puts the unit in a state in which a hit must change nothing, neither the base hit
// points nor the texts on screen.
TEST_F(Combat, DamageIsIgnoredByADeadAnEmptyOrAnImmuneUnit) {
  struct Case {
    const char* name;
    void (*prepare)(UnitBase&);
  } cases[] = {
      {"dead", [](UnitBase& u) { u.uState = State::Death; }},
      {"no hit points", [](UnitBase& u) { u._hp = 0; }},
      {"immune", [](UnitBase& u) { u.immune = true; }},
      {"destroyed this frame", [](UnitBase& u) { engine::Destroy(&u.gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MonsterUnit& foe = Theirs(100);
    c.prepare(foe);
    // Read after the preparation, because one case sets the hit points to 0 itself.
    const float before = foe._hp;
    // The destroyed unit is still used here through its reference, which relies on Destroy taking
    // effect later than the call.
    foe.ReceiveDamage(nullptr, 30, Ability::None);
    EXPECT_EQ(foe._hp, before);
  }
  // One step for all cases together, so a text still waiting to load would appear before the
  // check.
  h.Step();
  EXPECT_TRUE(Texts().empty());
}

// The ability is looked at before the attacker: a burn from a big attacker shows the poison text,
// not the hero's. Without such an ability, the size of the attacker and its row decide.
TEST_F(Combat, TheDamageTextTellsTheKindOfBlow) {
  auto critical = Row(Ability::HpFirst, 0, 0, 2);
  struct Case {
    const char* name;
    int attacker;  // 0 none, 1 ordinary, 2 big, 3 big with an HpFirst row
    Ability from;
    // Held as a reference because std::type_info cannot be copied.
    const std::type_info& kind;
  } cases[] = {
      {"burn", 2, Ability::Burn, typeid(DamagePoisonEffect)},
      {"poison", 0, Ability::DecreaseHp, typeid(DamagePoisonEffect)},
      {"no attacker", 0, Ability::None, typeid(DamageEffect)},
      {"ordinary attacker", 1, Ability::None, typeid(DamageEffect)},
      {"big attacker, HpFirst row", 3, Ability::None, typeid(DamageCriticalEffect)},
      {"big attacker", 2, Ability::None, typeid(DamageHeroEffect)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MonsterUnit& foe = Theirs(1000);
    PlayerUnit& from = Ours(100);
    from.skipCollision = c.attacker >= 2;
    if (c.attacker == 3) Give(from, critical);
    foe.ReceiveDamage(c.attacker ? &from : nullptr, 12.5f, c.from);
    h.Step();
    // Searching for the base class finds the derived kinds too, so the count of one also rules out
    // a second text of another kind.
    std::vector<DamageEffect*> shown;
    for (DamageEffect* e : engine::FindObjectsOfType<DamageEffect>()) shown.push_back(e);
    ASSERT_EQ(shown.size(), 1u);
    // The dereferenced pointer makes typeid give the object's real class rather than DamageEffect.
    EXPECT_EQ(typeid(*shown[0]), c.kind);
    // Rounded half to even.
    if (shown[0]->text) EXPECT_EQ(shown[0]->text->text(), "12");
    // Lets the text run out, so the next case finds only its own.
    h.StepSeconds(1.1);
    EXPECT_TRUE(engine::FindObjectsOfType<DamageEffect>().empty());
  }
}

// The victim has 5 hit points and takes 10, so it dies in every case. It flies off only if the
// attacker is big, the victim is not, and IsNormalDeath is unset.
TEST_F(Combat, ABigUnitsKillingBlowFlingsAnOrdinaryVictimAway) {
  struct Case {
    const char* name;
    bool bigAttacker, bigVictim, normalDeath, flies;
  } cases[] = {
      {"hero on a monster", true, false, false, true},
      {"hero on a monster that dies plainly", true, false, true, false},
      {"hero on a boss", true, true, false, false},
      {"unit on a monster", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerUnit& from = Ours(100, 10, -3);
    from.skipCollision = c.bigAttacker;
    MonsterUnit& foe = c.bigVictim ? Boss(5) : Theirs(5);
    foe.IsNormalDeath = c.normalDeath;
    foe.ReceiveDamage(&from, 10, Ability::None);
    EXPECT_EQ(foe.uState, State::Death);
    EXPECT_EQ(foe.outDeath, c.flies);
    if (c.flies) {
      // The direction runs from the attacker at -3 towards the victim and has length one, so the
      // distance between them does not change it.
      EXPECT_EQ(foe.DeathDirVec, (engine::Vector3{1, 0, 0}));
      EXPECT_EQ(foe.DeathTargetPos, (engine::Vector3{20, 0, 0}));
    }
  }
}

// ---- The damage reduction of big units

TEST_F(Combat, EachHitOfAWindowTakesLessUntilNothing) {
  // Each hit raises the reduction by 5 percent for the next, so three hits of 100 take 100, 95 and
  // 90. The first one of a window is not reduced.
  MonsterUnit& boss = Boss(1000);
  std::vector<float> taken;
  for (int i = 0; i < 3; ++i) {
    const float before = boss.hp();
    boss.ReceiveDamage(nullptr, 100, Ability::None);
    taken.push_back(before - boss.hp());
  }
  EXPECT_FLOAT_EQ(taken[0], 100);
  EXPECT_FLOAT_EQ(taken[1], 95);
  EXPECT_FLOAT_EQ(taken[2], 90);
  // Full reduction: the hit takes nothing, shows nothing and flashes nothing.
  h.StepSeconds(1.1);
  // Above 1 on purpose: 100 * (1 - 1.2) is -20, and the hit must not turn into a heal.
  boss.damageDebuff = 1.2f;
  const float before = boss.hp();
  boss.ReceiveDamage(nullptr, 100, Ability::None);
  h.Step();
  EXPECT_EQ(boss.hp(), before);
  EXPECT_TRUE(Texts().empty());
  EXPECT_NE(MaterialOf(boss), "hitMaterial");
}

// Drives UpdateDamageDecrease by hand, with no engine step between, so the calls below are all the
// time that passes. The two bosses separate the two limits: one is left alone after its hit, the
// other is hit too often for the quiet limit to apply.
TEST_F(Combat, TheWindowClosesASecondAfterItsLastHitOrThreeAfterItOpened) {
  // The per-frame step: a test of the limits, then the frame's time.
  auto frames = [](UnitBase& u, int n) {
    // 0.125 is exact in binary, so eight of them make exactly 1 and the limits can be tested to
    // the frame.
    for (int i = 0; i < n; ++i) u.UpdateDamageDecrease(0.125f);
  };
  MonsterUnit& quiet = Boss(10000);
  quiet.ReceiveDamage(nullptr, 100, Ability::None);
  // The eighth call tests 0.875 s and then adds its time. The full second is first seen by the
  // ninth call, which closes the window.
  frames(quiet, 8);  // 1 s since the hit, not yet tested
  EXPECT_GT(quiet.damageDebuff, 0);
  frames(quiet, 1);
  EXPECT_EQ(quiet.damageDebuff, 0);
  float before = quiet.hp();
  // A full 100 shows that the reduction starts over after the window has closed.
  quiet.ReceiveDamage(nullptr, 100, Ability::None);
  EXPECT_FLOAT_EQ(before - quiet.hp(), 100);

  // Hit every half second: the window still closes 3 s after it opened.
  MonsterUnit& busy = Boss(100000);
  busy.ReceiveDamage(nullptr, 100, Ability::None);
  // Five rounds of four frames put the last hit at 2.5 s.
  for (int i = 0; i < 5; ++i) {
    frames(busy, 4);
    busy.ReceiveDamage(nullptr, 100, Ability::None);
  }
  // Brings the window to 3 s with the last hit only half a second old, so the next call closes it
  // by the limit on its whole length.
  frames(busy, 4);
  EXPECT_GT(busy.damageDebuff, 0);
  frames(busy, 1);
  EXPECT_EQ(busy.damageDebuff, 0);
  before = busy.hp();
  busy.ReceiveDamage(nullptr, 100, Ability::None);
  EXPECT_FLOAT_EQ(before - busy.hp(), 100);
}

TEST_F(Combat, AHerosOwnReductionComesOffEveryHit) {
  MonsterUnit& boss = Boss(1000);
  // Unlike damageDebuff, this part works from the first hit on, before a window has built up.
  boss.damageDebuffAdd = 0.1f;
  float before = boss.hp();
  boss.ReceiveDamage(nullptr, 100, Ability::None);
  EXPECT_FLOAT_EQ(before - boss.hp(), 90);
  before = boss.hp();
  boss.ReceiveDamage(nullptr, 100, Ability::None);
  EXPECT_FLOAT_EQ(before - boss.hp(), 85);
}

// Anything that normally shrinks a blow is tried once: an open window, the unit's own reduction,
// and an hp buff of 200 that divides damage by three. The unit must die each time, not just lose
// most of its hit points.
TEST_F(Combat, InstantDeathKillsThroughTheReductionAndAnyMultiplier) {
  struct Case {
    const char* name;
    bool big;
    float reduction, reductionAdd, hpBuff;
  } cases[] = {
      {"boss in an open window", true, 0.5f, 0, 0},
      {"hero with its own reduction", true, 0, 0.2f, 0},
      {"unit with three times its hit points", false, 0, 0, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MonsterUnit& foe = c.big ? Boss(1000) : Theirs(1000);
    foe.damageDebuff = c.reduction;
    foe.damageDebuffAdd = c.reductionAdd;
    if (c.hpBuff > 0) foe.buffInfo.push_back({7, Stat::hp, c.hpBuff});
    foe.ReceiveDamage(nullptr, UnitBase::instant_death_damage, Ability::None);
    EXPECT_LE(foe.hp(), 0);
    EXPECT_EQ(foe.uState, State::Death);
  }
}

// ---- Buffs and damage over time

TEST_F(Combat, AMeleePoisonTicksEverySecondOfTheGameClockAndWearsOff) {
  // An attack of 100 makes the numbers easy to follow: 50000 in the row is 50 percent, so a tick
  // deals 50, and 3000 is a duration of 3 s.
  auto& attacker = Ours(100, 100);
  attacker.UniqueIdx = 4;
  Give(attacker, Row(Ability::DecreaseHp, 50000, 3000));
  MonsterUnit& foe = Theirs(1000);
  // False takes the path of a melee blow, true that of a projectile. They count ticks differently,
  // see the projectile test below.
  attacker.ApplyAbility(foe, false);
  ASSERT_EQ(foe.buffInfo.size(), 1u);
  // A copy, because the entry is gone from the list once the poison ends, while its start time is
  // needed throughout.
  const UnitBase::BuffInfo dot = foe.buffInfo[0];
  EXPECT_EQ(dot.type, Stat::decrease_hp);
  EXPECT_FLOAT_EQ(dot.value, 50);
  EXPECT_FLOAT_EQ(dot.duration, 3);
  // The melee path keeps the row's 3000 as it stands, so it is the duration that ends this poison
  // after three ticks.
  EXPECT_EQ(dot.tickCnt, 3000);
  EXPECT_EQ(dot.hostIdx, 4);
  h.Step();
  EXPECT_EQ(MaterialOf(foe), "Poisoning");
  EXPECT_EQ(Shown<PoisoningEffect>().size(), 1u);

  // UpdateBuff is given its time, so the test can name exact moments instead of waiting for them.
  const std::int64_t start = dot.startTime;
  foe.UpdateBuff(start + kSecond / 2);
  EXPECT_FLOAT_EQ(foe.hp(), 1000);
  EXPECT_TRUE(foe.debuff);
  // A hit while the poison ticks keeps its tint: no flash.
  foe.ReceiveDamage(nullptr, 1, Ability::None);
  h.StepSeconds(0.1);
  EXPECT_EQ(MaterialOf(foe), "Poisoning");
  // Gives back the point the hit took, so the loop can count down from a round 1000.
  foe._hp += 1;
  // The hit points go 950, 900, 850. The call a tenth of a second after each tick must not tick
  // again, and the third tick still lands although the duration ends at that same moment.
  for (int s = 1; s <= 3; ++s) {
    foe.UpdateBuff(start + s * kSecond);
    EXPECT_FLOAT_EQ(foe.hp(), 1000 - 50.0f * s) << s;
    foe.UpdateBuff(start + s * kSecond + kSecond / 10);
    EXPECT_FLOAT_EQ(foe.hp(), 1000 - 50.0f * s) << "one tick a second";
  }
  h.Step();
  EXPECT_EQ(Shown<DamagePoisonEffect>().size(), 3u);
  EXPECT_TRUE(foe.buffInfo.empty());
  EXPECT_FALSE(foe.debuff);
  EXPECT_TRUE(Shown<PoisoningEffect>().empty());
  // The unit's own materials come back a little after the poison ends. MaterialOf gives an empty
  // name for them.
  h.StepSeconds(0.1);
  EXPECT_EQ(MaterialOf(foe), "");
}

// Three blows of one host leave one entry, one cloud and one tint. A cloud added by each blow
// would leave two behind, as the end takes back a single one.
TEST_F(Combat, ASecondPoisonOfTheSameAttackerAddsNoCloudAndTheEndTakesTheOneItHas) {
  auto& attacker = Ours(100, 100);
  attacker.UniqueIdx = 4;
  Give(attacker, Row(Ability::DecreaseHp, 50000, 3000));
  MonsterUnit& foe = Theirs(1000);
  for (int blow = 0; blow < 3; ++blow) {
    attacker.ApplyAbility(foe, false);
    h.Step();
  }
  ASSERT_EQ(foe.buffInfo.size(), 1u);
  EXPECT_EQ(Shown<PoisoningEffect>().size(), 1u);
  EXPECT_EQ(MaterialOf(foe), "Poisoning");
  // Four seconds after the start lies past the duration of 3, so this one call ends the poison.
  foe.UpdateBuff(foe.buffInfo[0].startTime + 4 * kSecond);
  h.Step();
  EXPECT_TRUE(foe.buffInfo.empty());
  EXPECT_TRUE(Shown<PoisoningEffect>().empty()) << "no cloud stays behind";
}

// A projectile turns the duration of 2.5 s into whole ticks, here 2, where the melee path would
// keep 2500. The row's type also picks the tint, Burn in place of Poisoning.
TEST_F(Combat, AProjectilesPoisonCountsItsTicksInSeconds) {
  auto& attacker = Ours(100, 100);
  Give(attacker, Row(Ability::Burn, 20000, 2500));
  MonsterUnit& foe = Theirs(1000);
  attacker.ApplyAbility(foe, true);
  ASSERT_EQ(foe.buffInfo.size(), 1u);
  EXPECT_EQ(foe.buffInfo[0].tickCnt, 2);  // 2.5 rounded half to even
  EXPECT_EQ(foe.buffInfo[0].AType, Ability::Burn);
  h.Step();
  EXPECT_EQ(MaterialOf(foe), "Burn");
}

// A repeat from the same host moves the start and clears the ticks used. The value of 99, the
// duration of 5 and the Burn type of the second buff are meant to differ, so anything taken over
// would show.
TEST_F(Combat, ASecondPoisonFromTheSameHostOnlyRestartsTheFirst) {
  MonsterUnit& foe = Theirs(1000);
  const std::int64_t t0 = Now();
  foe.AddBuff({9, Stat::decrease_hp, 40, 3, t0, 3000, 0, Ability::DecreaseHp});
  // One tick is used up first, so that its reset to 0 below can be seen.
  foe.UpdateBuff(t0 + kSecond);
  EXPECT_EQ(foe.buffInfo[0].useTickCnt, 1);
  foe.AddBuff({9, Stat::decrease_hp, 99, 5, t0 + 2 * kSecond, 3000, 0, Ability::Burn});
  ASSERT_EQ(foe.buffInfo.size(), 1u);
  EXPECT_EQ(foe.buffInfo[0].startTime, t0 + 2 * kSecond);
  EXPECT_EQ(foe.buffInfo[0].useTickCnt, 0);
  EXPECT_FLOAT_EQ(foe.buffInfo[0].value, 40);
  EXPECT_FLOAT_EQ(foe.buffInfo[0].duration, 3);
  // A second host runs beside it.
  foe.AddBuff({10, Stat::decrease_hp, 40, 3, t0, 3000, 0, Ability::DecreaseHp});
  EXPECT_EQ(foe.buffInfo.size(), 2u);
}

// When the attacker's damage comes out as instant death, the poison gets a negative value. Two
// seconds would bring two ticks, and they must neither hurt nor heal the unit.
TEST_F(Combat, APoisonRolledFromInstantDeathDealsNothing) {
  auto& attacker = Ours(100, 100);
  attacker.instant_death_add = 1000;
  Give(attacker, Row(Ability::DecreaseHp, 50000, 3000));
  MonsterUnit& foe = Theirs(1000);
  attacker.ApplyAbility(foe, false);
  ASSERT_EQ(foe.buffInfo.size(), 1u);
  EXPECT_LT(foe.buffInfo[0].value, 0);
  foe.UpdateBuff(foe.buffInfo[0].startTime + 2 * kSecond);
  EXPECT_FLOAT_EQ(foe.hp(), 1000);
}

// The buff adds 10 percent, so 10 becomes 11. It is over exactly at one second, not just after it,
// and its glow goes in the same call, without a step.
TEST_F(Combat, AnAttackBuffShowsWhileItLasts) {
  PlayerUnit& unit = Ours(100, 10);
  const std::int64_t t0 = Now();
  unit.AddBuff({3, Stat::atk, 10, 1, t0, 0, 0, Ability::BuffAtk});
  h.Step();
  EXPECT_EQ(Shown<PowerUpEffect>().size(), 1u);
  EXPECT_FLOAT_EQ(unit.SendDamage(), 11);
  unit.UpdateBuff(t0 + kSecond);
  EXPECT_TRUE(unit.buffInfo.empty());
  EXPECT_TRUE(Shown<PowerUpEffect>().empty());
}

// ---- Berserk, vampire and heals

TEST_F(Combat, BerserkComesOnceAtTheFirstHitUnderTheThreshold) {
  // The row's 30000 is a threshold of 30 percent and its 3000 becomes the value 3. Hits take the
  // unit from 100 to 40, 30 and 20: 40 is too much, exactly 30 sets berserk off, and at 20 no
  // second entry is added.
  MonsterUnit& foe = Theirs(100);
  foe.UniqueIdx = 6;
  Give(foe, Row(Ability::Berserk, 30000, 3000));
  foe.ReceiveDamage(nullptr, 60, Ability::None);
  EXPECT_FALSE(foe.IsBuff(Stat::berserk));
  foe.ReceiveDamage(nullptr, 10, Ability::None);  // exactly 30 %
  ASSERT_TRUE(foe.IsBuff(Stat::berserk));
  foe.ReceiveDamage(nullptr, 10, Ability::None);
  ASSERT_EQ(foe.buffInfo.size(), 1u);
  // So long a duration makes the buff outlast a fight in practice.
  EXPECT_FLOAT_EQ(foe.buffInfo[0].duration, 9999);
  EXPECT_FLOAT_EQ(foe.buffInfo[0].value, 3);
  EXPECT_EQ(foe.buffInfo[0].hostIdx, 6);
  h.Step();
  EXPECT_EQ(Shown<BerserkEffect>().size(), 1u);
  // The unit keeps its running effects in effectList. One entry shows that the third hit did not
  // start the effect again.
  EXPECT_EQ(foe.effectList.size(), 1u);
}

// The share is 5 percent of the unit's own maximum: 1000 * 0.05 = 50, so 500 becomes 550. Neither
// the damage nor the foe's hit points enter into it.
TEST_F(Combat, AVampireHealsItselfByAShareOfItsMaximum) {
  PlayerUnit& unit = Ours(1000);
  unit._hp = 500;
  Give(unit, Row(Ability::Vampire, 5000, 0));
  MonsterUnit& foe = Theirs(100);
  unit.ApplyAbility(foe, false);
  EXPECT_FLOAT_EQ(unit.hp(), 550);
  h.Step();
  EXPECT_EQ(Texts(), std::vector<std::string>{"+50"});
}

// The text shows what was gained, not what was offered: 50 offered at 990 of 1000 gives +10. A
// revival shows the full text but leaves the hit points as they are.
TEST_F(Combat, AHealStopsAtTheMaximumAndShowsWhatItRestored) {
  struct Case {
    const char* name;
    float hp;
    bool revival, big;
    float after;
    const char* text;
  } cases[] = {
      {"capped", 990, false, false, 1000, "+10"},
      {"whole", 500, false, true, 550, "+50"},
      {"revival shows only", 500, true, false, 500, "+50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerUnit& unit = Ours(1000);
    // An hp buff of 0 keeps the multiplier at 1, so _hp and hp() stay equal.
    unit.buffInfo.push_back({1, Stat::hp, 0});
    unit._hp = c.hp;
    unit.skipCollision = c.big;
    unit.Heal(50, c.revival);
    EXPECT_FLOAT_EQ(unit.hp(), c.after);
    h.Step();
    EXPECT_EQ(Texts(), std::vector<std::string>{c.text});
    auto glows = Shown<HealEffect>();
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_EQ(glows[0]->transform().localScale(),
              (c.big ? engine::Vector3{2, 2, 1} : engine::Vector3{1, 1, 1}));
    // Glow and text must both be gone before the next case, which expects exactly one of each.
    h.StepSeconds(1.1);
    EXPECT_TRUE(Shown<HealEffect>().empty());
    EXPECT_TRUE(Texts().empty());
  }
}

// ---- Status effects and tints

TEST_F(Combat, AStatusEffectSetsItsStateAndItsDestination) {
  // The unit stands at 1 and the effect comes from -2, so a knock-back pushes it to the right: by
  // the given 2 to 3, or by 1 to 2 when no distance is passed. Airborne lifts it by 1, and a stun
  // leaves it in place.
  struct Case {
    const char* name;
    State state;
    std::vector<float> args;
    engine::Vector3 destination;
  } cases[] = {
      {"knock-back", State::KnockBack, {2}, {3, 0, 0}},
      {"knock-back without a distance", State::KnockBack, {}, {2, 0, 0}},
      {"airborne", State::Airborne, {}, {1, 1, 0}},
      {"stun", State::Stun, {}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MonsterUnit& foe = Theirs(100, 10, 1);
    foe.SetAbnormalState(c.state, 1.5f, {-2, 0, 0}, c.args);
    EXPECT_EQ(foe.uState, c.state);
    EXPECT_FLOAT_EQ(foe.abnormalDuration, 1.5f);
    EXPECT_EQ(foe.abnormalDeltatime, 0);
    EXPECT_EQ(foe.abnormalPos, c.destination);
    EXPECT_EQ(foe.abnormalStartPos, (engine::Vector3{1, 0, 0}));
    // The state is set at once, but the clip changes with the next step.
    h.Step();
    EXPECT_TRUE(foe.GetAnim()->CurrentState(0).IsName("Abnormal"));
  }
}

// Covers the order of two requests. An attack clip waiting its turn must not start after the stun
// and pull the unit out of it.
TEST_F(Combat, AStatusEffectOnTheDeadIsIgnoredAndCancelsAPendingClipChange) {
  MonsterUnit& dead = Theirs(100);
  dead.uState = State::Death;
  dead.SetAbnormalState(State::Stun, 1, {}, {});
  EXPECT_EQ(dead.uState, State::Death);

  MonsterUnit& foe = Theirs(100);
  Give(foe, Row(Ability::Stun, 1500, 0));
  foe.ChangeState(State::Attack);  // reserved until the clip ends
  // Makes sure a change really is pending, otherwise the check after the stun would pass without
  // testing anything.
  ASSERT_TRUE(foe.bReservationAni);
  foe.SetAbnormalState(State::Stun, 1, {}, {});
  EXPECT_FALSE(foe.bReservationAni);
  // Long enough for a reservation that was not dropped to take effect and replace the Abnormal
  // clip.
  h.StepSeconds(1);
  EXPECT_EQ(foe.uState, State::Stun);
  EXPECT_TRUE(foe.GetAnim()->CurrentState(0).IsName("Abnormal"));
}

// The stars load after the call, so the unit may be dead when they arrive. They must then go back
// at once, or they would hang over the body for the 5 s of the stun.
TEST_F(Combat, StunStarsLastTheStunAndGoBackForTheDead) {
  // Dead before the first stars have loaded.
  MonsterUnit& doomed = Theirs(100);
  doomed.SetAbnormalState(State::Stun, 5, {}, {});
  doomed.ReceiveDamage(nullptr, 200, Ability::None);
  h.Step(2);
  EXPECT_TRUE(Shown<StunEffect>().empty());

  MonsterUnit& foe = Theirs(100);
  foe.SetAbnormalState(State::Stun, 0.5f, {}, {});
  h.Step();
  auto stars = Shown<StunEffect>();
  ASSERT_EQ(stars.size(), 1u);
  // Guards GetChild(0) below. The stars hang at the height of the unit's HpUITF.
  ASSERT_GT(stars[0]->transform().childCount(), 0);
  EXPECT_FLOAT_EQ(stars[0]->transform().GetChild(0)->position().y, foe.HpUITF->position().y);
  // Past the stun of 0.5 s.
  h.StepSeconds(0.6);
  EXPECT_TRUE(Shown<StunEffect>().empty());
}

// Both tints come within the call itself. Ice also shakes the unit, away from 3 at 0.2 s and back
// on exactly 3 by 0.6 s, so the shake must restore the position and not drift. The tint stays on,
// as the effect lasts 2 s.
TEST_F(Combat, PetrificationAndIceTintTheUnitAndIceShakesIt) {
  MonsterUnit& stone = Theirs(100, 10, 1);
  stone.SetAbnormalState(State::Petrification, 2, {}, {});
  EXPECT_EQ(MaterialOf(stone), "GrayScaleFacility");
  MonsterUnit& ice = Theirs(100, 10, 3);
  ice.SetAbnormalState(State::Ice, 2, {}, {});
  EXPECT_EQ(MaterialOf(ice), "Ice");
  h.StepSeconds(0.2);
  EXPECT_NE(ice.transform().position(), (engine::Vector3{3, 0, 0}));
  h.StepSeconds(0.4);
  EXPECT_EQ(ice.transform().position(), (engine::Vector3{3, 0, 0}));
  EXPECT_EQ(MaterialOf(ice), "Ice");
}

// The flash has two parts: by 0.07 s the materials are back while the flash still counts as
// running, and by 0.14 s it is over.
TEST_F(Combat, TheHitFlashGivesTheUnitsOwnMaterialsBack) {
  MonsterUnit& foe = Theirs(100);
  foe.ReceiveDamage(nullptr, 10, Ability::None);
  EXPECT_EQ(MaterialOf(foe), "hitMaterial");
  EXPECT_TRUE(foe.IsHitFlashRunning());
  h.StepSeconds(0.07);
  EXPECT_EQ(MaterialOf(foe), "");
  h.StepSeconds(0.07);
  EXPECT_FALSE(foe.IsHitFlashRunning());
}

// A blow during the flash neither tints again nor restarts it; hiding the unit ends its flash
// where it stands, and once shown again the next blow flashes anew.
TEST_F(Combat, TheHitFlashRunsFromItsFirstBlowAndEndsWhenTheUnitHides) {
  MonsterUnit& foe = Theirs(100);
  foe.ReceiveDamage(nullptr, 10, Ability::None);
  h.StepSeconds(0.03);
  foe.ReceiveDamage(nullptr, 10, Ability::None);
  EXPECT_EQ(MaterialOf(foe), "hitMaterial");
  // Now 0.06 s after the first blow but 0.03 s after the second. A flash restarted by the second
  // blow would still show hitMaterial.
  h.StepSeconds(0.03);
  EXPECT_EQ(MaterialOf(foe), "") << "back 0.05 s after the first blow";
  EXPECT_TRUE(foe.IsHitFlashRunning());

  MonsterUnit& hiding = Theirs(100);
  hiding.ReceiveDamage(nullptr, 10, Ability::None);
  // Hiding stops the flash before it has given the materials back, so the tint stays on the unit.
  hiding.gameObject().SetActive(false);
  EXPECT_FALSE(hiding.IsHitFlashRunning());
  h.StepSeconds(0.2);
  hiding.gameObject().SetActive(true);
  EXPECT_EQ(MaterialOf(hiding), "hitMaterial") << "a hidden unit's flash gives nothing back";
  h.StepSeconds(0.2);
  EXPECT_EQ(MaterialOf(hiding), "hitMaterial");
  // The unit still wears hitMaterial when this flash starts. The flash must nevertheless end on
  // the unit's own materials, not on those it found.
  hiding.ReceiveDamage(nullptr, 10, Ability::None);
  EXPECT_TRUE(hiding.IsHitFlashRunning());
  h.StepSeconds(0.07);
  EXPECT_EQ(MaterialOf(hiding), "");
}

// SetTint is refused by state for the dead and by activity for the hidden. The last step shows
// that no poison cloud arrives late for the hidden unit either.
TEST_F(Combat, TintsLeaveTheDeadAndTheHiddenAlone) {
  MonsterUnit& dead = Theirs(100);
  dead.uState = State::Death;
  dead.SetTint(UnitBase::Tint::Ice);
  EXPECT_EQ(MaterialOf(dead), "");
  MonsterUnit& hidden = Theirs(100);
  hidden.gameObject().SetActive(false);
  hidden.SetTint(UnitBase::Tint::Poisoning);
  EXPECT_EQ(MaterialOf(hidden), "");
  h.Step();
  EXPECT_TRUE(Shown<PoisoningEffect>().empty());
}

}  // namespace
