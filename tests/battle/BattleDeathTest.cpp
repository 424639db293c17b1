// Deaths in a running battle: the reserves that come in, the hit-point totals and the result.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/effects/UnitGoodsEffect.h"
#include "data/player/DailyQuestType.h"
#include "engine/anim/Animator.h"
#include "tests/battle/BattleLoopFixture.h"

namespace {

using State = UnitBase::UnitState;
using Side = UnitBase::UnitType;

// Lets units fall one at a time in a running battle and checks what AddDeathUnit does about it. It
// draws the next index from the reserves, then brings back the victim itself, a fallen body of
// that kind or a new instance, or else lays the victim aside. The hit-point totals are worked out
// again from the live lists and the lists of fallen indexes. A result comes either from the last
// death or from a check that runs after a quiet second.
class BattleDeath : public BattleLoopFixture {
 protected:
  // Init with the army already recorded and the monsters given, stepped until the fight started.
  InGameBattle& Started(InGameBattle::UnitInfoList monsters) {
    InGameBattle& battle = Field();
    battle.Init(monsters, false, false);
    EXPECT_TRUE(StepUntilStarted(battle));
    // Attached after the start, so that counted holds just the changes that deaths cause.
    battle.OnChangePlayerUnitCount = [this](int n) { counted.push_back(n); };
    return battle;
  }
  template <class List>
  static bool Holds(const List& list, const UnitBase* unit) {
    // Compares addresses, not indexes, so it tells one particular body from others of its kind.
    for (const auto& r : list)
      if (r.get() == unit) return true;
    return false;
  }
  template <class List>
  static UnitBase* FirstOf(const List& list, int idx) {
    for (const auto& r : list)
      if (r && r->UnitIndex == idx) return r.get();
    return nullptr;
  }
  // The death as the unit's state change reports it, with the result.
  static bool Falls(InGameBattle& battle, UnitBase& unit) {
    // Hit points and state are set first, so the battle sees a unit that is already dead. The
    // result is true when this same unit goes on fighting and false when it leaves the field.
    unit.hp(0);
    unit.uState = State::Death;
    return battle.AddDeathUnit(unit.uType, &unit);
  }
  // Whether any player unit shows its victory cheer within the seconds.
  bool CheersWithin(InGameBattle& battle, double seconds) {
    // Remembers a cheer once seen, because the animation state may be over by the time the
    // stepping ends. Without a cheer the full time passes, which some tests rely on to let the
    // battle run on.
    bool cheered = false;
    h.StepUntil(
        [&] {
          for (const auto& u : battle.livePlayerUnit)
            if (u && u->GetAnim() && u->GetAnim()->CurrentState(0).IsName("Hero")) cheered = true;
          return cheered;
        },
        seconds);
    return cheered;
  }
  std::vector<int> counted;
};

TEST_F(BattleDeath, TheFirstOfAKindToFallComesBackItselfWhileItsKindIsNextInReserve) {
  // 99 take the field and 51 wait, one for each of the falls below.
  Army(kTankerA, 150);
  InGameBattle& battle = Started({Entry(kMelee, 3)});
  ASSERT_EQ(battle.livePlayerUnit.size(), 99u);
  const engine::Vector3 respawn = battle.PlayerRespawnTR->position();
  std::set<int> offsets;
  for (int i = 0; i < 51; ++i) {
    PlayerUnit& a = *battle.livePlayerUnit[static_cast<size_t>(i % 99)];
    ASSERT_TRUE(Falls(battle, a)) << i;
    EXPECT_TRUE(Holds(battle.livePlayerUnit, &a));
    // The unit returns with full hit points under its own identity; only the reserve's count goes
    // down.
    EXPECT_FLOAT_EQ(a.hp(), a.maxHp());
    EXPECT_FLOAT_EQ(a.revivalPos.x, respawn.x);
    // The respawn point is shifted by whole steps in y, so returning units do not all stand on one
    // spot.
    const float dy = a.revivalPos.y - respawn.y;
    EXPECT_EQ(dy, std::round(dy));
    offsets.insert(static_cast<int>(std::lround(dy)));
    if (i == 0) EXPECT_EQ(battle.unitInfo.tankerPlayer[0]->Cnt, 50);
  }
  // Whole numbers from -6 to 5, both ends included.
  EXPECT_EQ(*offsets.begin(), -6);
  EXPECT_EQ(*offsets.rbegin(), 5);
  // An entry whose last unit is drawn is removed, not left behind with a count of 0.
  EXPECT_TRUE(battle.unitInfo.tankerPlayer.empty());
  EXPECT_EQ(battle.livePlayerUnit.size(), 99u);
  EXPECT_TRUE(battle.deathPlayerUnits.empty());
  // The number on the field never changed, so nothing was reported. The falls themselves are still
  // recorded, 51 of them, for the totals and a later continue.
  EXPECT_TRUE(counted.empty());
  EXPECT_EQ(battle.PlayerDeathIdxByUnitData.size(), 51u);
}

TEST_F(BattleDeath, AFallenBodyOfTheNextKindComesBackInsteadOfTheUnitThatFell) {
  // 98 and 1 fill the 99 places exactly and leave no reserve.
  Army(kTankerA, 98);
  Army(kTankerB, 1);
  InGameBattle& battle = Started({Entry(kMelee, 3)});
  ASSERT_EQ(battle.livePlayerUnit.size(), 99u);
  UnitBase* b = FirstOf(battle.livePlayerUnit, kTankerB);
  ASSERT_NE(b, nullptr);
  // No reserve: the body is laid aside and the count reported.
  EXPECT_FALSE(Falls(battle, *b));
  EXPECT_TRUE(Holds(battle.deathPlayerUnits, b));
  EXPECT_EQ(counted, (std::vector<int>{1}));

  // The next in reserve is now of kind B while an A falls, so B's body is preferred to the A that
  // just fell.
  battle.unitInfo.tankerPlayer = {Entry(kTankerB, 2)};
  UnitBase* a = FirstOf(battle.livePlayerUnit, kTankerA);
  EXPECT_FALSE(Falls(battle, *a));
  EXPECT_TRUE(Holds(battle.livePlayerUnit, b));
  EXPECT_FALSE(Holds(battle.deathPlayerUnits, b));
  EXPECT_FALSE(Holds(battle.livePlayerUnit, a));
  // The replaced unit is in neither list, so it is not a body that a later death could bring back.
  EXPECT_FALSE(Holds(battle.deathPlayerUnits, a));
  EXPECT_FLOAT_EQ(b->hp(), b->maxHp());
  // One out and one in: the count is not reported a second time.
  EXPECT_EQ(counted, (std::vector<int>{1}));
  EXPECT_EQ(battle.unitInfo.tankerPlayer[0]->Cnt, 1);
  // 99 less B, less A, plus B again.
  EXPECT_EQ(battle.livePlayerUnit.size(), 98u);
}

TEST_F(BattleDeath, ABodyLongHiddenComesBackAtTheRespawnPointFacingTheEnemy) {
  Army(kTankerA, 98);
  Army(kTankerB, 1);
  // Monsters that outlast the wait: the revived body has an enemy to face.
  tables->GetTable<Kestovar::BattleMonster>()->GetData(kMelee)->hp(100000000);
  InGameBattle& battle = Started({Entry(kMelee, 3)});
  UnitBase* b = FirstOf(battle.livePlayerUnit, kTankerB);
  // Away from the respawn point and facing the wrong way, so that the checks below can tell that
  // both were set again.
  b->transform().position({3, 1, 0});
  b->transform().localScale({1, 1, 1});
  Kill(*b);
  // Long enough for the body to be hidden; bringing it back has to show it again as well.
  h.StepSeconds(1.6);
  ASSERT_FALSE(b->gameObject().activeSelf());
  battle.unitInfo.tankerPlayer = {Entry(kTankerB, 1)};
  Kill(*FirstOf(battle.livePlayerUnit, kTankerA));
  EXPECT_TRUE(b->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(b->transform().position().x, battle.PlayerRespawnTR->position().x);
  EXPECT_FLOAT_EQ(b->transform().position().y, b->revivalPos.y);
  // A negative x scale of the unit's own size: turned towards the monsters without losing its
  // scale.
  EXPECT_EQ(b->transform().localScale().x, -b->scale);
  EXPECT_NE(b->uState, State::Death);
  EXPECT_NE(b->target.get(), nullptr);
}

TEST_F(BattleDeath, WithoutABodyANewInstanceArrivesAndSearchesATenthOfASecondLater) {
  Army(kTankerA, 99);
  InGameBattle& battle = Started({Entry(kMelee, 3)});
  // The reserve is melee while only tankers have fallen, so there is no body to reuse and a load
  // is needed. The second unit of the entry serves the last part of the test.
  battle.unitInfo.meleePlayer = {Entry(kMeleeUnit, 2)};
  const int unique = battle.playerUniqueIdx;
  UnitBase* a = battle.livePlayerUnit[0].get();
  // The tanker leaves at once and the count is reported, since the newcomer is still loading.
  EXPECT_FALSE(Falls(battle, *a));
  EXPECT_TRUE(Holds(battle.deathPlayerUnits, a));
  EXPECT_EQ(counted, (std::vector<int>{1}));
  ASSERT_EQ(battle.livePlayerUnit.size(), 98u);
  ASSERT_TRUE(h.StepUntil([&] { return battle.livePlayerUnit.size() == 99u; }, 2));
  PlayerUnit& fresh = *battle.livePlayerUnit.back();
  EXPECT_EQ(fresh.UnitIndex, kMeleeUnit);
  // The arrival takes the number that was next, and the counter moves on by one.
  EXPECT_EQ(fresh.UniqueIdx, unique);
  EXPECT_EQ(battle.playerUniqueIdx, unique + 1);
  EXPECT_EQ(fresh.transform().parent(), &battle.playerLG->transform());
  EXPECT_FLOAT_EQ(fresh.transform().position().x, battle.PlayerRespawnTR->position().x);
  // No target yet on arrival, although enemies can already find the unit through the search sets.
  EXPECT_EQ(fresh.target.get(), nullptr);
  // The search sets already hold it.
  EXPECT_EQ(battle.playerTree.size(), 99);
  // Just past the tenth of a second after which the newcomer looks for an enemy.
  h.StepSeconds(0.12);
  EXPECT_NE(fresh.target.get(), nullptr);

  // An arrival that goes before its search is left alone.
  Falls(battle, *battle.livePlayerUnit[0]);
  ASSERT_TRUE(h.StepUntil([&] { return battle.livePlayerUnit.size() == 99u; }, 2));
  // Destroyed between its arrival and its search. The 0.2 seconds after that pass the moment of
  // the search, which must cope with a unit that is gone.
  engine::DestroyImmediate(&battle.livePlayerUnit.back()->gameObject());
  h.StepSeconds(0.2);
}

TEST_F(BattleDeath, AMonsterDeathFeedsTheDailyCountersAndLeavesItsRewardWhenNoBodyComesBack) {
  InGameBattle& battle = Started({Entry(kMelee, 2), Entry(kTanker, 1)});
  ASSERT_EQ(battle.liveMonsterUnit.size(), 3u);
  // Forgets what was counted before, so the list holds the deaths of this test alone.
  quests->added.clear();
  // A reserve of the victim's own kind: it comes back itself, and the counters still count.
  battle.unitInfo.meleeMonster = {Entry(kMelee, 1)};
  UnitBase* m = FirstOf(battle.liveMonsterUnit, kMelee);
  EXPECT_TRUE(Falls(battle, *m));
  // One death adds 1 to three separate counters, in this order.
  const std::vector<std::pair<DailyQuestType, int>> once{{DailyQuestType::SP_KillEnemy, 1},
                                                         {DailyQuestType::KillEnemy200, 1},
                                                         {DailyQuestType::KillEnemy500, 1}};
  EXPECT_EQ(quests->added, once);
  // A victim that gets up again leaves no reward, although it was counted as a kill.
  EXPECT_TRUE(engine::FindObjectsOfType<UnitGoodsEffect>().empty());
  EXPECT_EQ(battle.monsterDeathIdxByUnitData, (std::vector<int>{kMelee}));

  // No reserve left: the reward plays where the victim fell.
  UnitBase* t = FirstOf(battle.liveMonsterUnit, kTanker);
  // A spot of its own, so the reward's position can only come from the victim.
  t->transform().position({1.5f, -2, 0});
  EXPECT_FALSE(Falls(battle, *t));
  // Two deaths with three counters each.
  EXPECT_EQ(quests->added.size(), 6u);
  EXPECT_TRUE(Holds(battle.deathMonsterUnits, t));
  ASSERT_TRUE(h.StepUntil([] { return !engine::FindObjectsOfType<UnitGoodsEffect>().empty(); }, 2));
  const engine::Vector3 at = engine::FindObjectsOfType<UnitGoodsEffect>()[0]->transform().position();
  EXPECT_FLOAT_EQ(at.x, 1.5f);
  EXPECT_FLOAT_EQ(at.y, -2);
}

TEST_F(BattleDeath, AMonsterReserveArrivesAsANewInstanceWithItsRowsStats) {
  Army(kTankerA, 3);
  InGameBattle& battle = Started({Entry(kMelee, 1), Entry(kTanker, 1)});
  // A different kind from the victim, so the victim cannot come back itself and a ranged monster
  // must be loaded.
  battle.unitInfo.rangedMonster = {Entry(kRanged, 1)};
  UnitBase* m = FirstOf(battle.liveMonsterUnit, kMelee);
  EXPECT_FALSE(Falls(battle, *m));
  ASSERT_TRUE(h.StepUntil([&] { return battle.liveMonsterUnit.size() == 2u; }, 2));
  // Arrivals are added at the end; the tanker that lived on stands before it.
  MonsterUnit& fresh = *battle.liveMonsterUnit.back();
  EXPECT_EQ(fresh.UnitIndex, kRanged);
  EXPECT_EQ(fresh.transform().parent(), &battle.monsterLG->transform());
  EXPECT_FLOAT_EQ(fresh.maxHp(), 2.0f);
  EXPECT_EQ(fresh.attackType, UnitBase::AttackType::Ranged);
  EXPECT_FLOAT_EQ(fresh.transform().position().x, battle.MonsterRespawnTR->position().x);
  h.StepSeconds(0.12);
  EXPECT_NE(fresh.target.get(), nullptr);
}

// One row of the draw-order test: a list for each monster reserve, in the order in which the
// reserves are asked.
struct ReserveCase {
  const char* name;
  std::vector<int> middle, boss, tanker, melee, ranged;  // one entry of 1 per index; 0: Cnt 0
  std::vector<int> expected;                             // the indexes drawn, -1 at the end
};

TEST_F(BattleDeath, MonsterReservesComeFromTheMiddleBossesThenTheBossesThenTheRoles) {
  // The last case shows that only a group without entries is passed over. An entry with a count of
  // 0 still counts as a group, so the draw gives -1 twice although a boss and a tanker wait behind
  // it.
  const ReserveCase cases[] = {
      {"every group",
       {kMiddleBoss},
       {kBoss},
       {kTanker},
       {kMelee},
       {kRanged},
       {kMiddleBoss, kBoss, kTanker, kMelee, kRanged, -1}},
      {"roles only", {}, {}, {}, {kMelee}, {kRanged}, {kMelee, kRanged, -1}},
      {"a used-up middle boss holds everything back", {0}, {kBoss}, {kTanker}, {}, {}, {-1, -1}},
  };
  for (const ReserveCase& c : cases) {
    SCOPED_TRACE(c.name);
    InGameBattle::IngameUnitInfo& info = Field().unitInfo;
    // Clears before filling, since the cases share one field. Index 0 stands for a middle boss
    // entry with no units left.
    auto fill = [](InGameBattle::UnitInfoList& list, const std::vector<int>& idx) {
      list.clear();
      for (int i : idx) list.push_back(i == 0 ? Entry(kMiddleBoss, 0) : Entry(i, 1));
    };
    fill(info.middleBossMonster, c.middle);
    fill(info.BossMonster, c.boss);
    fill(info.tankerMonster, c.tanker);
    fill(info.meleeMonster, c.melee);
    fill(info.rangedMonster, c.ranged);
    std::vector<int> drawn;
    for (size_t i = 0; i < c.expected.size(); ++i) drawn.push_back(Field().GetMonsterUnit());
    EXPECT_EQ(drawn, c.expected);
  }
}

TEST_F(BattleDeath, PlayerReservesComeFromTankersThenMeleeThenRanged) {
  InGameBattle::IngameUnitInfo& info = Field().unitInfo;
  info.rangedPlayer = {Entry(kRangedUnit, 1)};
  info.meleePlayer = {Entry(kMeleeUnit, 2)};
  // Within a role the order of the entries decides, so B comes before A here.
  info.tankerPlayer = {Entry(kTankerB, 1), Entry(kTankerA, 1)};
  std::vector<int> drawn;
  for (int i = 0; i < 6; ++i) drawn.push_back(Field().GetPlayerUnit());
  // The entry of 2 is drawn twice before the ranged unit's turn, and the sixth draw finds nothing.
  EXPECT_EQ(drawn, (std::vector<int>{kTankerB, kTankerA, kMeleeUnit, kMeleeUnit, kRangedUnit, -1}));
  EXPECT_TRUE(info.IsFinishPlayer());
}

// ---- Totals

struct HeroCase {
  const char* name;
  float heroHp;
  int current;
  // current divided by the maximum of 150, rounded to two decimals: 110 / 150 is 0.7333 and is
  // reported as 0.73.
  float share;
};

TEST_F(BattleDeath, ThePlayerTotalCountsTheFieldsUnitsAndEveryHero) {
  // The maximum is 25 + 25 + 100 = 150 and the second unit has lost 20. The hurt hero has lost 40,
  // which leaves 90, and the dead one 100, which leaves 30. For 120 of 100 the difference of 20 is
  // taken off whatever its sign, which gives 110 and not 150.
  const HeroCase cases[] = {
      {"hurt hero", 60, 90, 0.6f},
      {"dead hero counts its whole maximum", 0, 30, 0.2f},
      {"a hero above its maximum counts the excess as lost", 120, 110, 0.73f},
  };
  for (const HeroCase& c : cases) {
    SCOPED_TRACE(c.name);
    InGameBattle& battle = Running();
    battle.livePlayerUnit.clear();
    battle.HeroUnits.clear();
    Player({0, 0, 0}, 25, 25);
    Player({0, 1, 0}, 5, 25);
    PlayerUnit& hero = Player({0, 2, 0}, c.heroHp, 100, kHero);
    battle.HeroUnits.emplace_back(&hero);
    std::vector<std::tuple<int, float, int>> heroes;
    battle.OnHeroHpChanged = [&](int idx, float hp, int max) { heroes.emplace_back(idx, hp, max); };
    // Starts at a value no total can have, so a missing report would show.
    engine::BigInteger reported(-1);
    float share = -1;
    battle.OnChangePlayerHP = [&](const engine::BigInteger& cur, float s) { reported = cur, share = s; };
    battle.UpdatePlayerHp();
    EXPECT_EQ(battle.maxPlayerHp, engine::BigInteger(150));
    EXPECT_EQ(battle.curPlyerHp, engine::BigInteger(c.current));
    EXPECT_EQ(reported, engine::BigInteger(c.current));
    EXPECT_FLOAT_EQ(share, c.share);
    // The hero's hit points are passed on as they are, even 0 or 120, next to its whole-number
    // maximum.
    EXPECT_EQ(heroes, (std::vector<std::tuple<int, float, int>>{{kHero, c.heroHp, 100}}));
  }
}

TEST_F(BattleDeath, ThePlayerTotalAddsTheFallenAndSumsBeyondThirtyTwoBits) {
  InGameBattle& battle = Running();
  // Two units of two thousand million hit points left with one each: 3999999998 lost.
  Player({0, 0, 0}, 1, 2e9f);
  Player({0, 1, 0}, 1, 2e9f);
  battle.UpdatePlayerHp();
  EXPECT_EQ(battle.maxPlayerHp, engine::BigInteger(4000000000LL));
  EXPECT_EQ(battle.curPlyerHp, engine::BigInteger(2));
  // A fallen tanker A (2 hit points) adds to both; a dead unit still listed adds nothing.
  battle.PlayerDeathIdxByUnitData = {kTankerA, 999};
  Player({0, 2, 0}, 0, 7);
  battle.UpdatePlayerHp();
  EXPECT_EQ(battle.maxPlayerHp, engine::BigInteger(4000000002LL));
  EXPECT_EQ(battle.curPlyerHp, engine::BigInteger(2));
  // Nothing left: 0 and a share of 0.
  float share = -1;
  battle.OnChangePlayerHP = [&](const engine::BigInteger&, float s) { share = s; };
  battle.livePlayerUnit.clear();
  battle.UpdatePlayerHp();
  EXPECT_EQ(battle.curPlyerHp, engine::BigInteger(0));
  EXPECT_EQ(share, 0);
}

TEST_F(BattleDeath, TheMonsterTotalKeepsItsMaximumAndCountsTheFallenAndTheHurt) {
  InGameBattle& battle = Running();
  // Set by hand: the update takes losses off this maximum and does not build it from the live
  // monsters, whose own would be far less.
  battle.maxMonsterHp = engine::BigInteger(100);
  Monster({0, 0, 0}, 4, 10);
  Monster({0, 1, 0}, 0, 10);  // dead but still listed: nothing
  MonsterUnit& boss = Monster({0, 2, 0}, 7.5f, 9.9f, kBoss);
  battle.monsterDeathIdxByUnitData = {kMelee, 555};
  std::vector<std::tuple<int, float, int>> bosses;
  battle.OnBossHpChanged = [&](int idx, float hp, int max) { bosses.emplace_back(idx, hp, max); };
  float share = -1;
  battle.OnChangeMonsterHP = [&](const engine::BigInteger&, float s) { share = s; };
  battle.UpdateMonsterHp();
  // 6 lost by the hurt one, 2 (2.5 half to even) by the fallen melee, 2 (9.9 - 7.5 rounded) by the boss.
  EXPECT_EQ(battle.curMonsterHp, engine::BigInteger(90));
  EXPECT_FLOAT_EQ(share, 0.9f);
  EXPECT_EQ(battle.maxMonsterHp, engine::BigInteger(100));
  // Bosses are reported by their unique number, not by their kind. The maximum of 9.9 is cut to 9
  // here, although the loss above was rounded from 2.4 to 2.
  EXPECT_EQ(bosses, (std::vector<std::tuple<int, float, int>>{{boss.UniqueIdx, 7.5f, 9}}));
  // In a subjugation battle the fallen count hp x strength / 1000000, truncated.
  battle.subjugation = true;
  battle.MultiMonsterStat = 1500000;
  battle.maxMonsterHp = engine::BigInteger(10000);
  battle.UpdateMonsterHp();
  // The fallen melee's 2500 x 1500000 / 1000000 is 3750. The losses of the two live ones are not
  // scaled.
  EXPECT_EQ(battle.curMonsterHp, engine::BigInteger(10000 - 6 - 3750 - 2));
}

TEST_F(BattleDeath, WaitingMonstersCountAsUnhurtWhileWaitingPlayerReservesCountForNothing) {
  Army(kTankerA, 150);
  InGameBattle& battle = Started({Entry(kMelee, 150)});
  battle.UpdatePlayerHp();
  battle.UpdateMonsterHp();
  // The 51 tankers in reserve are missing even from the maximum: 198, not 300.
  EXPECT_EQ(battle.maxPlayerHp, engine::BigInteger(99 * 2));
  EXPECT_EQ(battle.curPlyerHp, engine::BigInteger(99 * 2));
  // 150 monsters of 2.5 hit points, each rounded half to even to 2, make 300. Those still waiting
  // are part of it from the start.
  EXPECT_EQ(battle.curMonsterHp, engine::BigInteger(150 * 2));
}

// ---- The result

TEST_F(BattleDeath, TheLastMonstersDeathWinsOnceAndEveryLivePlayerUnitCheers) {
  Army(kTankerA, 3);
  InGameBattle& battle = Started({Entry(kMelee, 1)});
  std::vector<bool> results;
  battle.OnResult = [&](bool win) { results.push_back(win); };
  // Standing still, so that a cheer seen later comes from the victory.
  for (const auto& p : battle.livePlayerUnit) p->uState = State::Wait;
  Kill(*battle.liveMonsterUnit[0]);
  EXPECT_EQ(results, (std::vector<bool>{true}));
  // The handler is dropped as soon as it has been called, which is what keeps a second result from
  // being reported.
  EXPECT_FALSE(battle.OnResult);
  EXPECT_TRUE(CheersWithin(battle, 1.5));
  h.StepSeconds(2);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(BattleDeath, WhileAHeroEntersTheLastDeathDecidesNothingAndTheCheckWinsWithoutACheer) {
  Army(kTankerA, 3);
  InGameBattle& battle = Started({Entry(kMelee, 1)});
  std::vector<bool> results;
  double at = -1;
  battle.OnResult = [&](bool win) { results.push_back(win), at = engine::Time::time(); };
  for (const auto& p : battle.livePlayerUnit) p->uState = State::Wait;
  // While this is set, the last death leaves the result to the timed check.
  battle.waitEndBattle = true;
  const double died = engine::Time::time();
  Kill(*battle.liveMonsterUnit[0]);
  EXPECT_TRUE(results.empty());
  // The two seconds stepped here also give the check time to run, so this has to come before the
  // result is tested.
  EXPECT_FALSE(CheersWithin(battle, 2));
  EXPECT_EQ(results, (std::vector<bool>{true}));
  // The check needs a full second since the last death and decides within a few frames after it.
  EXPECT_GT(at - died, 1.0);
  EXPECT_LT(at - died, 1.1);
}

TEST_F(BattleDeath, TheCheckRunsOnlyAfterASecondWithoutDeathsAndTestsThePlayerFirst) {
  Army(kTankerA, 2);
  InGameBattle& battle = Started({Entry(kMelee, 1)});
  std::vector<bool> results;
  battle.OnResult = [&](bool win) { results.push_back(win); };
  // Both sides at a fifth of their hit points: each total rounds to 0 without any death.
  for (const auto& p : battle.livePlayerUnit) p->hp(0.4f), p->uState = State::Wait;
  battle.liveMonsterUnit[0]->hp(0.4f);
  battle.liveMonsterUnit[0]->uState = State::Wait;
  // Starts the quiet second from 0, whatever had built up before.
  battle.deltaTime = 0;
  h.StepSeconds(0.9);
  // A death elsewhere restarts the second.
  battle.AddDeathUnit(static_cast<Side>(5), nullptr);
  h.StepSeconds(0.9);
  // 1.8 seconds in total, but never a whole one without a death.
  EXPECT_TRUE(results.empty());
  h.StepSeconds(0.3);
  // Both sides are at 0 and the player is tested first, so this is a loss, and it is reported
  // once.
  EXPECT_EQ(results, (std::vector<bool>{false}));
}

TEST_F(BattleDeath, TheLastUnitToFallLosesAndTheMonstersCheer) {
  Army(kTankerA, 1);
  InGameBattle& battle = Started({Entry(kMelee, 2)});
  std::vector<bool> results;
  battle.OnResult = [&](bool win) { results.push_back(win); };
  // A lone tanker without reserve: its death decides the battle at once, without waiting for the
  // check.
  Kill(*battle.livePlayerUnit[0]);
  EXPECT_EQ(results, (std::vector<bool>{false}));
  bool cheered = false;
  h.StepUntil(
      [&] {
        for (const auto& m : battle.liveMonsterUnit)
          if (m->GetAnim()->CurrentState(0).IsName("Hero")) cheered = true;
        return cheered;
      },
      1.5);
  EXPECT_TRUE(cheered);
}

TEST_F(BattleDeath, AFixtureBattleMovesByItselfUntilBothLinesMeet) {
  Army(kTankerA, 20);
  Army(kMeleeUnit, 20);
  InGameBattle& battle = Started({Entry(kMelee, 30)});
  // Time for both lines to walk up and meet; no unit is moved or given a target by the test.
  h.StepSeconds(8);
  int attacking = 0;
  for (const auto& p : battle.livePlayerUnit) {
    ASSERT_NE(p->target.get(), nullptr);
    EXPECT_TRUE(p->uState == State::Run || p->uState == State::Attack) << static_cast<int>(p->uState);
    if (p->uState == State::Attack) ++attacking;
  }
  EXPECT_GT(attacking, 0);
  // Deaths caused here bring the reserves in and decide the result.
  std::vector<bool> results;
  battle.OnResult = [&](bool win) { results.push_back(win); };
  while (!battle.liveMonsterUnit.empty()) Kill(*battle.liveMonsterUnit.front());
  EXPECT_EQ(results, (std::vector<bool>{true}));
}

}  // namespace
