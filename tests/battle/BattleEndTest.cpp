// The battle's way out: the army written back to the records, the field released, and the hero
// refill and fall checks of the result popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/InGameUnitHpUI.h"
#include "core/effects/EffectSystem.h"
#include "core/effects/HealEffect.h"
#include "data/player/PlayerSignals.h"
#include "data/player/TimeSystem.h"
#include "engine/system/Random.h"
#include "tests/battle/BattleLoopFixture.h"
#include "village/InGameBarracksSubjugationEnd.h"

namespace {

// Tests place units by hand, call one of the battle's ways out, and read the records back: stage()
// holds the ordinary army, subj() the one of a subjugation run.
class BattleEnd : public BattleLoopFixture {
 protected:
  std::vector<int> SavedArmy() {
    // A null entry is written as -2, a value absent from the expected lists, so it fails the
    // comparison instead of being dereferenced.
    std::vector<int> out;
    for (const auto& u : stage().UnitList) out.push_back(u ? u->idx : -2);
    return out;
  }
  SubjugationData& subj() { return *mode().Subjugation(); }
  // A hero on the field with hp of a maximum; buffed, so that its shown values are twice the stored.
  PlayerUnit& BuffedHero(int idx, float shownHp, float shownMax) {
    InGameBattle& battle = Running();
    // The stored values are halved because the buff of 100 below doubles them: 300 of 600 is
    // stored as 150 of 300.
    PlayerUnit& hero = Player({0, 0, 0}, shownHp / 2, shownMax / 2, idx);
    UnitBase::BuffInfo twice;
    twice.hostIdx = 77;
    twice.type = UnitBase::AddStatType::hp;
    twice.value = 100;
    twice.duration = 9999;
    twice.startTime = TimeSystem::GetCurTime().Ticks();
    hero.AddBuff(twice);
    // Player lists the unit in livePlayerUnit only; a hero also needs its place in HeroUnits,
    // which tests reusing the field must clear themselves.
    battle.HeroUnits.emplace_back(&hero);
    return hero;
  }
};

// The reserves come out by role, tanker, melee, ranged, although ranged is filled before melee
// here. The units on the field follow in the order they were placed, without the dead kTankerB and
// without the hero.
TEST_F(BattleEnd, TheSavedArmyIsTheWaitingReservesThenTheLivingUnitsInFieldOrder) {
  InGameBattle& battle = Running();
  Player({0, 0, 0}, 10, 10, kMeleeUnit);
  Kill(Player({1, 0, 0}, 10, 10, kTankerB));
  // Set after the death, which would have taken the first reserve.
  battle.unitInfo.tankerPlayer.push_back(Entry(kTankerA, 2));
  battle.unitInfo.rangedPlayer.push_back(Entry(kRangedUnit, 1));
  // A group entry with a count of 0 contributes no unit, so melee adds just the one of the next
  // entry.
  battle.unitInfo.meleePlayer.push_back(Entry(kMeleeUnit, 0));
  battle.unitInfo.meleePlayer.push_back(Entry(kMeleeUnit, 1));
  Player({2, 0, 0}, 10, 10, kRangedUnit);
  Player({3, 0, 0}, 10, 10, 9999);  // no row: dropped from the record
  Player({4, 0, 0}, 10, 10, kMeleeUnit);
  PlayerUnit& hero = Player({5, 0, 0}, 10, 10, kHero);
  battle.HeroUnits.emplace_back(&hero);
  Army(kTankerB, 40);  // the army that went in: replaced

  // The live list still carries 9999, which has no row. The save below drops it, hence eight
  // indices here and seven in the record.
  EXPECT_EQ(battle.GetLiveUnitList(), (std::vector<int>{kTankerA, kTankerA, kMeleeUnit, kRangedUnit,
                                                        kMeleeUnit, kRangedUnit, 9999, kMeleeUnit}));
  int skipped = 0;
  const auto id =
      Kestovar::PlayerSignals::CreateUnitQuestSkipped.AddListener([&](bool on) { skipped += on ? 1 : 0; });
  battle.SaveBattle(true);
  // The listener captures a local by reference, so it has to be removed before the test returns.
  Kestovar::PlayerSignals::CreateUnitQuestSkipped.RemoveListener(id);
  EXPECT_EQ(SavedArmy(), (std::vector<int>{kTankerA, kTankerA, kMeleeUnit, kRangedUnit, kMeleeUnit,
                                           kRangedUnit, kMeleeUnit}));
  // Every re-added unit is marked as no newly produced unit for the quests.
  EXPECT_EQ(skipped, 7);
  EXPECT_EQ(stage().UnitList[3]->spawnBarrackIdx, 2);
}

// With the only unit dead and no reserves, the save must write the empty result over the three old
// units rather than leave them in place.
TEST_F(BattleEnd, ADefeatWithoutReservesSavesAnEmptyArmy) {
  InGameBattle& battle = Running();
  Kill(Player({0, 0, 0}));
  Army(kTankerA, 3);
  battle.SaveBattle(true);
  EXPECT_TRUE(stage().UnitList.Count() == 0);
}

TEST_F(BattleEnd, AnEnteredHeroRecoversFromItsShareOfTheBuffedMaximum) {
  struct Case {
    float hp;
    float expectCurHp;
  };
  // 300 of a buffed 600 with stats.hp 500 come back as 250; a fallen hero restarts from 1.
  for (const Case c : {Case{300, 250}, Case{-40, 1}}) {
    auto data = OwnHero(kHero, 500, 600);
    BuffedHero(kHero, c.hp, 600);
    Field().SaveBattle(true);
    EXPECT_FLOAT_EQ(data->CurHp, c.expectCurHp) << c.hp;
    // Neither case comes back at full hit points, so in both the end of the recovery lies in the
    // future.
    EXPECT_TRUE(data->recoveryTime > TimeSystem::GetCurTime()) << c.hp;
    // The hero of this round would otherwise stay in HeroUnits beside the next one with the same
    // index.
    Field().HeroUnits.clear();
  }
}

// Two conditions gate the save: its argument must be true and the battle must be running. Each is
// broken once here, and the army of two stays as it was.
TEST_F(BattleEnd, SaveBattleActsOnlyWithPauseWhileTheBattleRuns) {
  InGameBattle& battle = Running();
  Player({0, 0, 0}, 10, 10, kMeleeUnit);
  Army(kTankerA, 2);
  battle.SaveBattle(false);
  EXPECT_EQ(SavedArmy(), (std::vector<int>{kTankerA, kTankerA}));
  // Ending the battle empties the field and clears IsStartBattle. A save that still ran afterwards
  // would overwrite the army with nothing, so callers have to save first and end second.
  battle.EndBattle(false);
  battle.SaveBattle(true);
  EXPECT_EQ(SavedArmy(), (std::vector<int>{kTankerA, kTankerA}));
}

TEST_F(BattleEnd, ASubjugationSaveRewritesTheRunsArmyAndSlotHitPointsOnly) {
  LoadVillage();
  AddSubjugationGround<InGameBarracksSubjugationEnd>();
  InGameBattle& battle = Running();
  // This flag makes the save write to the run's own record instead of the stage's army and the
  // heroes' records.
  battle.subjugation = true;
  auto data = OwnHero(kHero, 500);
  auto data2 = OwnHero(kHero2, 500);
  subj().HeroSlot.Set(0, kHero);
  subj().HeroSlot.Set(2, kHero2);
  // HeroHp runs parallel to HeroSlot: kHero owns index 0 and kHero2 index 2. The -1 of the other
  // slots must survive the save.
  subj().HeroHp = {400, -1, 400, -1, -1};
  // This is the run's former army; it has to be gone after the save, not appended to.
  subj().UnitList.Add(kTankerB);
  Army(kTankerA, 2);
  battle.unitInfo.meleePlayer.push_back(Entry(kMeleeUnit, 1));
  Player({0, 0, 0}, 10, 10, kRangedUnit);
  // Both 6.25 as stored and 12.5 as shown are exact in a float, so the rounding really meets a
  // tie.
  BuffedHero(kHero, 12.5f, 600);
  BuffedHero(kHero2, -3, 600);
  battle.SaveBattle(true);

  std::vector<int> army(subj().UnitList.begin(), subj().UnitList.end());
  EXPECT_EQ(army, (std::vector<int>{kMeleeUnit, kRangedUnit}));
  // 12.5 stores 12 (half to even), a fallen hero 0.
  EXPECT_EQ(subj().HeroHp, (std::vector<int>{12, -1, 0, -1, -1}));
  // The stage's army and both hero records keep their values, since a run's losses stay within the
  // run.
  EXPECT_EQ(SavedArmy(), (std::vector<int>{kTankerA, kTankerA}));
  EXPECT_FLOAT_EQ(data->CurHp, 500);
  EXPECT_EQ(data->recoveryTime.Ticks(), 0);
  EXPECT_FLOAT_EQ(data2->CurHp, 500);
}

TEST_F(BattleEnd, EndBattleReleasesEveryUnitAndKeepsTheTotalsAndSingleShots) {
  InGameBattle& battle = Running();
  PlayerUnit& alive = Player({0, 0, 0});
  PlayerUnit& fallen = Player({1, 0, 0});
  MonsterUnit& monster = Monster({3, 0, 0});
  MonsterUnit& dead = Monster({4, 0, 0});
  // Player and Monster have already listed these two as live, so each now stands in a live and a
  // death list and must still be released without trouble.
  battle.deathPlayerUnits.emplace_back(&fallen);
  battle.deathMonsterUnits.emplace_back(&dead);
  // A fallen body in neither list still goes with its formation.
  auto stray = h.catalog().BuildNow("Unit/Barracks_3_1", &battle.monsterLG->transform());
  PlayerUnit& hero = Player({2, 0, 0}, 10, 10, kHero);
  battle.HeroUnits.emplace_back(&hero);
  // Two groups of each side get a waiting entry, so that IsFinishMonster and IsFinishPlayer below
  // turn true only if the end empties the reserves as well.
  for (InGameBattle::UnitInfoList* g : {&battle.unitInfo.tankerMonster, &battle.unitInfo.BossMonster,
                                        &battle.unitInfo.meleePlayer, &battle.unitInfo.heroPlayer})
    g->push_back(Entry(kMelee, 1));
  battle.maxPlayerHp = engine::BigInteger(77);
  battle.curMonsterHp = engine::BigInteger(5);
  int calls = 0;
  // Every callback raises the same counter, which must still be 0 at the end: EndBattle clears or
  // keeps callbacks but calls none of them.
  battle.OnResult = [&](bool) { ++calls; };
  battle.OnStartBattle = [&] { ++calls; };
  battle.OnReadyBattle = [&] { ++calls; };
  battle.OnChangePlayerUnitCount = [&](int) { ++calls; };
  battle.OnChangePlayerHP = [&](const engine::BigInteger&, float) { ++calls; };
  battle.OnChangeMonsterHP = [&](const engine::BigInteger&, float) { ++calls; };
  battle.OnHeroHpChanged = [&](int, float, int) { ++calls; };
  battle.OnBossHpChanged = [&](int, float, int) { ++calls; };
  battle.loadCount = 9;
  // The backgrounds are switched on first, otherwise finding them inactive later would prove
  // nothing.
  battle.ShowAllBgObject(true);
  root.UISystem().LoadFloatingUI<InGameUnitHpUI>([](InGameUnitHpUI&) {}, true);
  h.Step();
  ASSERT_FALSE(engine::FindObjectsOfType<InGameUnitHpUI>().empty());
  EffectSystem& effects = root.EffectSystem();
  effects.MultiPlay<HealEffect>({0, 0, 0});
  h.Step();

  // The handles are taken before the end because they turn false once their object is destroyed.
  // The plain references above must not be used after EndBattle.
  engine::Ref<engine::GameObject> objects[] = {
      &alive.gameObject(), &fallen.gameObject(), &monster.gameObject(), &dead.gameObject(), stray,
      &hero.gameObject()};
  battle.EndBattle(false);
  h.Step(2);
  for (const auto& o : objects) EXPECT_FALSE(o) << "a unit object outlived the battle";
  EXPECT_FALSE(battle.IsStartBattle);
  EXPECT_EQ(battle.loadCount, 0);
  EXPECT_TRUE(battle.livePlayerUnit.empty() && battle.HeroUnits.empty() && battle.liveMonsterUnit.empty());
  EXPECT_TRUE(battle.deathPlayerUnits.empty() && battle.deathMonsterUnits.empty());
  EXPECT_TRUE(battle.unitInfo.IsFinishMonster());
  EXPECT_TRUE(battle.unitInfo.IsFinishPlayer());
  EXPECT_FALSE(battle.OnChangePlayerUnitCount || battle.OnChangePlayerHP || battle.OnChangeMonsterHP ||
               battle.OnHeroHpChanged || battle.OnBossHpChanged);
  // These three outlive EndBattle, unlike the five change callbacks. OnStartBattle is emptied by
  // its own firing instead, as the set-up tests check.
  EXPECT_TRUE(battle.OnResult && battle.OnStartBattle && battle.OnReadyBattle);
  EXPECT_EQ(battle.maxPlayerHp, engine::BigInteger(77));
  EXPECT_EQ(battle.curMonsterHp, engine::BigInteger(5));
  for (const auto& bg : battle.chapterBgObjArr) EXPECT_FALSE(bg->gameObject().activeSelf());
  for (auto* bar : engine::FindObjectsOfType<InGameUnitHpUI>(true))
    EXPECT_FALSE(bar->gameObject().activeSelf());
  // Without effectClear the pooled effects stay.
  h.StepSeconds(2);
  EXPECT_EQ(effects.FreeList<HealEffect>().size() + engine::FindObjectsOfType<HealEffect>().size() > 0, true);
  EXPECT_EQ(calls, 0);
}

// The clearing runs on scaled time. At a scale of 2, 0.4 s of stepping is 0.8 s, too early;
// another 0.3 s brings it to 1.4 s, past the one second. The second round destroys the field in
// between, and the effects then stay.
TEST_F(BattleEnd, EffectClearComesOneScaledSecondLaterAndNotAfterTheFieldIsGone) {
  for (bool keepField : {true, false}) {
    InGameBattle& battle = Running();
    EffectSystem& effects = root.EffectSystem();
    effects.MultiPlay<HealEffect>({0, 0, 0});
    h.Step();
    ASSERT_FALSE(engine::FindObjectsOfType<HealEffect>(true).empty());
    engine::Time::timeScale(2);
    battle.EndBattle(true);
    h.StepSeconds(0.4);  // 0.8 s of scaled time
    EXPECT_FALSE(engine::FindObjectsOfType<HealEffect>(true).empty());
    if (!keepField) {
      // The pending clearing goes with the field object, so the effects are still there when its
      // second has passed.
      engine::Destroy(fieldObject.get());
      field = nullptr;
    }
    h.StepSeconds(0.3);
    EXPECT_EQ(engine::FindObjectsOfType<HealEffect>(true).empty(), keepField) << keepField;
    // Later steps need the normal scale; should an assertion leave the test early, the fixture's
    // destructor restores it.
    engine::Time::timeScale(1);
    if (!keepField) break;
  }
}

// The share is 1 minus the remaining seconds over hpr, held between 0 and 1. With 90 of 120 s left
// it is 0.25, and 30 s past the end still gives 1, not 1.25. An hpr of 0 cannot be divided by and
// counts as whole.
TEST_F(BattleEnd, APotionGivesTheHeroTheShareItsRecoveryLeaves) {
  struct Case {
    const char* name;
    double secondsAhead;  // 0: unset
    int hpr;
    float share;
  };
  const Case cases[] = {
      {"90 s of 120 left", 90, 120, 0.25f},  {"beyond hpr", 500, 120, 0.0f},
      {"recovery past", -30, 120, 1.0f},     {"recovery unset", 0, 120, 1.0f},
      {"hpr of 0 heals whole", 90, 0, 1.0f},
  };
  for (const Case& c : cases) {
    auto data = OwnHero(kHero, 500, c.hpr);
    data->recoveryTime = c.secondsAhead == 0 ? engine::DateTime(0, engine::DateTimeKind::Local)
                                             : TimeSystem::GetCurTime().AddSeconds(c.secondsAhead);
    PlayerUnit& hero = BuffedHero(kHero, 10, 600);
    Field().ApplyHeroPotion(kHero);
    // The potion replaces the stored value rather than adding to it: a share of 0.25 gives 150,
    // not 155. Over 120 s the 600 points come to 5 a second, so the tolerance of 0.5 allows the
    // clock to move 0.1 s.
    EXPECT_NEAR(hero._hp, c.share * 600, 0.5) << c.name;
    Field().HeroUnits.clear();
  }
}

// The potion needs both the hero's record and its unit in HeroUnits. Each is missing once, and the
// stored 5, half of the 10 shown, stays.
TEST_F(BattleEnd, APotionForAHeroNotOnTheFieldOrNotOwnedChangesNothing) {
  PlayerUnit& hero = BuffedHero(kHero, 10, 600);
  Field().ApplyHeroPotion(kHero);  // not owned
  EXPECT_FLOAT_EQ(hero._hp, 5);
  OwnHero(kHero2, 500);
  Field().ApplyHeroPotion(kHero2);  // owned, not on the field
  EXPECT_FLOAT_EQ(hero._hp, 5);
}

TEST_F(BattleEnd, AHeroIsDeadOnlyWhenItsEnteredUnitIs) {
  InGameBattle& battle = Running();
  PlayerUnit& hero = Player({0, 0, 0}, 10, 10, kHero);
  battle.HeroUnits.emplace_back(&hero);
  EXPECT_FALSE(battle.IsHeroDead(kHero));
  // A hero that has not entered counts as not dead, so a false answer does not mean that it is on
  // the field.
  EXPECT_FALSE(battle.IsHeroDead(kHero2));
  Kill(hero);
  EXPECT_TRUE(battle.IsHeroDead(kHero));
}

TEST_F(BattleEnd, TheShuffleKeepsEveryChildAndMovesThem) {
  auto parent = engine::GameObject::Create("Spots");
  std::vector<engine::Transform*> kids;
  for (int i = 0; i < 8; ++i)
    kids.push_back(&engine::GameObject::Create(std::to_string(i), &parent->transform())->transform());
  // A fixed seed makes the five shuffles the same on each run.
  engine::Random::InitState(7);
  bool moved = false;
  for (int round = 0; round < 5; ++round) {
    InGameBattle::TransformShuffle(&parent->transform());
    ASSERT_EQ(parent->transform().childCount(), 8);
    // Eight children whose names cover 0 to 7 can only be a permutation, so this catches a child
    // lost or listed twice.
    std::vector<bool> seen(8, false);
    for (int i = 0; i < 8; ++i) {
      const int at = std::stoi(parent->transform().GetChild(i)->gameObject().name());
      seen[static_cast<size_t>(at)] = true;
      // The name is the child's first position. One difference in any round is enough, since a
      // single shuffle may leave a child where it was.
      moved = moved || at != i;
    }
    for (bool s : seen) EXPECT_TRUE(s);
  }
  EXPECT_TRUE(moved);
  // A null parent has to be accepted; the check is simply that the call returns.
  InGameBattle::TransformShuffle(nullptr);
}

}  // namespace
