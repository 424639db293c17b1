// Continuing a lost battle and the boss entrance: the fallen units come back through the deployment
// room, the monsters wait with their hit points, and up to five bosses leave the reserves for good.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/effects/DamageRecoverEffect.h"
#include "tests/battle/BattleLoopFixture.h"

namespace {

// Runs continues and boss entrances on a live battle and steps the loop until the requested units
// have arrived. RevivalBattle turns PlayerDeathIdxByUnitData back into units, from fallen bodies
// first and by loading otherwise, and BossShow moves counts out of the boss reserves into
// BossUnitIdxs. Both do their bookkeeping within the call, while loaded instances join the live
// lists later. That is why the tests check reserves and numbers at once, but wait before they look
// at loaded units.
class BattleContinue : public BattleLoopFixture {
 protected:
  // A tanker line of 1000 hit points (and 2 attack), and a boss that hits for 1.501.
  static constexpr int kBig = 3201, kHitter = 31501;
  // The start share is a percentage: 50 brings a unit of 1000 back with 500. The row values are in
  // thousandths, so 1000000 is 1000 hit points and an attack of 1501 is 1.501.
  BattleContinue() {
    Define("stage_continue_start_hp", 50);
    Unit(kBig, 3, 1000000, 1000);
    BattleFixture::Monster(kHitter, 3, 1, "Monster/Boss_1", 123456)->atk(1501);
  }
  // Counts the live units by index and skips empty refs, so the order of arrival does not matter
  // to a comparison.
  static std::map<int, int> ByIndex(const std::vector<engine::Ref<PlayerUnit>>& live) {
    std::map<int, int> out;
    for (const auto& u : live)
      if (u) ++out[u->UnitIndex];
    return out;
  }
  bool Logged(const std::string& text) const {
    for (const auto& e : h.logs())
      if (e.message.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(BattleContinue, FallenBodiesComeBackWithTheShareBeforeAnythingLoadsAndTheMonstersWait) {
  InGameBattle& battle = Running();
  battle.OnResult = [](bool) {};
  // The hero stays alive, and its fractional maximum of 400.4 shows how the total below rounds it.
  PlayerUnit& hero = Player({-2, 2, 0}, 100, 400.4f, kHero);
  battle.HeroUnits.emplace_back(&hero);
  PlayerUnit& a = Player({0, 0, 0}, 1000, 1000, kBig);
  PlayerUnit& b = Player({0, 1, 0}, 1000, 1000, kBig);
  PlayerUnit& m = Player({0, 2, 0}, 2, 2, kMeleeUnit);
  MonsterUnit& monster = Monster({3, 0, 0}, 7, 10);
  // Numbers that a fresh count from 0 would not give, to show that a reused body keeps its own.
  a.UniqueIdx = 40;
  b.UniqueIdx = 41;
  Kill(a);
  Kill(b);
  Kill(m);
  ASSERT_EQ(battle.PlayerDeathIdxByUnitData, (std::vector<int>{kBig, kBig, kMeleeUnit}));
  ASSERT_EQ(battle.deathPlayerUnits.size(), 3u);
  int started = 0;
  battle.OnStartBattle = [&] { ++started; };

  battle.RevivalBattle();
  EXPECT_FALSE(battle.IsStartBattle);
  EXPECT_TRUE(battle.PlayerDeathIdxByUnitData.empty());
  // Every body was reused at once: nothing is loading.
  EXPECT_EQ(battle.loadPlayerUnitCnt, 3);
  EXPECT_EQ(battle.loadCount, 3);
  EXPECT_TRUE(battle.deathPlayerUnits.empty());
  EXPECT_EQ(ByIndex(battle.livePlayerUnit), (std::map<int, int>{{kBig, 2}, {kMeleeUnit, 1}}));
  // Half of 1000; the share lowers the current hit points and leaves the maximum alone.
  EXPECT_FLOAT_EQ(a.hp(), 500);
  EXPECT_FLOAT_EQ(a.maxHp(), 1000);
  EXPECT_EQ(a.UniqueIdx, 40);
  EXPECT_EQ(b.UniqueIdx, 41);
  EXPECT_FALSE(a.IsDeath());
  // The hero's rounded maximum plus count x rounded maximum: 400 + 2 x 1000 + 1 x 2.
  EXPECT_EQ(battle.maxPlayerHp, engine::BigInteger(2402));
  // The monster is neither healed nor hurt by the continue: it keeps 7 of its 10 and stands still
  // until the fight starts again.
  EXPECT_EQ(monster.uState, UnitBase::UnitState::Wait);
  EXPECT_FLOAT_EQ(monster.hp(), 7);

  ASSERT_TRUE(StepUntilStarted(battle));
  EXPECT_EQ(started, 1);
  EXPECT_FLOAT_EQ(monster.hp(), 7);
  // The sign of the x scale is the facing: negative for the player's units, positive for the
  // monsters.
  for (PlayerUnit* u : {&a, &b, &m}) EXPECT_LT(u->transform().localScale().x, 0);
  EXPECT_GT(monster.transform().localScale().x, 0);
  EXPECT_FALSE(engine::FindObjectsOfType<DamageRecoverEffect>(true).empty());
}

TEST_F(BattleContinue, TheRevivedPassTheSameRoomOfNinetyNineAndTheRestWaitsInReserve) {
  InGameBattle& battle = Running();
  // Tankers are placed before melee, so 99 of the 150 take the whole room. That leaves 51 tankers
  // and 20 melee units in reserve.
  for (int i = 0; i < 150; ++i) battle.PlayerDeathIdxByUnitData.push_back(kBig);
  for (int i = 0; i < 20; ++i) battle.PlayerDeathIdxByUnitData.push_back(kMeleeUnit);
  battle.PlayerDeathIdxByUnitData.push_back(9999);  // no row: dropped
  battle.RevivalBattle();
  EXPECT_EQ(battle.loadPlayerUnitCnt, 99);
  ASSERT_EQ(battle.unitInfo.tankerPlayer.size(), 1u);
  EXPECT_EQ(battle.unitInfo.tankerPlayer[0]->Cnt, 51);
  // The share applies to those in reserve too, so they will enter with 500 and not with 1000.
  EXPECT_FLOAT_EQ(battle.unitInfo.tankerPlayer[0]->CurHp, 500);
  ASSERT_EQ(battle.unitInfo.meleePlayer.size(), 1u);
  EXPECT_EQ(battle.unitInfo.meleePlayer[0]->Cnt, 20);
  // The maximum covers the 170 revived units, in the room or waiting, at full hit points: 150040.
  // The index without a row adds nothing.
  EXPECT_EQ(battle.maxPlayerHp, engine::BigInteger(150 * 1000 + 20 * 2));
  ASSERT_TRUE(h.StepUntil([&] { return battle.loadCount >= 99; }, 5));
  EXPECT_EQ(ByIndex(battle.livePlayerUnit), (std::map<int, int>{{kBig, 99}}));
  for (const auto& u : battle.livePlayerUnit) {
    EXPECT_FLOAT_EQ(u->hp(), 500);
    EXPECT_EQ(u->transform().parent(), &battle.playerLG->transform());
  }
  // New units are numbered from 0 again.
  EXPECT_EQ(battle.livePlayerUnit.front()->UniqueIdx + battle.livePlayerUnit.back()->UniqueIdx, 98);
  EXPECT_TRUE(StepUntilStarted(battle));
}

TEST_F(BattleContinue, TheHeroNumbersAndTheWaitSurviveAContinue) {
  InGameBattle& battle = Running();
  // These two belong to heroes still on their way in, so a continue must not reset them with the
  // rest.
  battle.heroRespawnIdxs = {3, 7};
  battle.waitEndBattle = true;
  battle.RevivalBattle();
  EXPECT_EQ(battle.heroRespawnIdxs, (std::vector<int>{3, 7}));
  EXPECT_TRUE(battle.waitEndBattle);
}

TEST_F(BattleContinue, TheBossWalkTakesAtMostFiveAndStopsOnceThreeAreTaken) {
  struct Case {
    const char* name;
    std::vector<int> bosses, middles;
    int shown;
    std::vector<int> bossesLeft, middlesLeft;
  };
  // The count of three is looked at between entries, not inside one: a single entry of 7 gives 5,
  // and 2 + 2 gives 4. With only 2 bosses taken the middle bosses follow, but just 3 of their 4,
  // as that makes 5. Once three or more are taken, the middle bosses stay where they are.
  const Case cases[] = {
      {"one entry of 7", {7}, {}, 5, {2}, {}},
      {"three of 1 and middles", {1, 1, 1}, {2}, 3, {}, {2}},
      {"two of 2, a middle waiting", {2, 2}, {1}, 4, {}, {1}},
      {"one of 2, then middles", {2}, {4}, 5, {}, {1}},
  };
  for (const Case& c : cases) {
    InGameBattle& battle = Running();
    // Both lists start empty, so the sizes below count this case's bosses alone.
    battle.liveMonsterUnit.clear();
    battle.BossUnitIdxs.clear();
    for (int n : c.bosses) battle.unitInfo.BossMonster.push_back(Entry(kBoss, n));
    for (int n : c.middles) battle.unitInfo.middleBossMonster.push_back(Entry(kMiddleBoss, n));
    battle.BossShow();
    EXPECT_EQ(static_cast<int>(battle.BossUnitIdxs.size()), c.shown) << c.name;
    std::vector<int> left, middlesLeft;
    for (const auto& e : battle.unitInfo.BossMonster) left.push_back(e->Cnt);
    for (const auto& e : battle.unitInfo.middleBossMonster) middlesLeft.push_back(e->Cnt);
    EXPECT_EQ(left, c.bossesLeft) << c.name;
    EXPECT_EQ(middlesLeft, c.middlesLeft) << c.name;
    ASSERT_TRUE(h.StepUntil([&] { return static_cast<int>(battle.liveMonsterUnit.size()) >= c.shown; }, 3));
    // A few more frames, so that a boss beyond the expected number would have time to show up.
    h.Step(3);
    EXPECT_EQ(static_cast<int>(battle.liveMonsterUnit.size()), c.shown) << c.name;
    // What is left in the reserves would otherwise be added to the next case's entries.
    battle.unitInfo.BossMonster.clear();
    battle.unitInfo.middleBossMonster.clear();
  }
}

TEST_F(BattleContinue, EachBossIsMadeUnderItsOwnPointInCreationOrder) {
  InGameBattle& battle = Running();
  battle.hidden = true;
  battle.monsterUniqueIdx = 10;
  // The middle boss entry comes last in the list, so its two units get the first numbers, 10 and
  // 11.
  battle.unitInfo.BossMonster = {Entry(kBoss, 2), Entry(kMiddleBoss, 2)};
  battle.BossShow();
  // Requested: listed at once, walked from the last entry.
  EXPECT_EQ(battle.BossUnitIdxs,
            (std::map<int, int>{{10, kMiddleBoss}, {11, kMiddleBoss}, {12, kBoss}, {13, kBoss}}));
  EXPECT_EQ(battle.monsterUniqueIdx, 14);
  ASSERT_TRUE(h.StepUntil([&] { return battle.liveMonsterUnit.size() == 4; }, 3));
  for (const auto& m : battle.liveMonsterUnit) {
    // The distance from the first number of this call, 10, picks the spawn point. It is worked out
    // from the unit itself because loads may finish in another order than they were requested.
    const int k = m->UniqueIdx - 10;
    EXPECT_EQ(m->transform().parent(), battle.BossRespawnTRs[static_cast<size_t>(k)].get());
    EXPECT_EQ(m->UnitIndex, battle.BossUnitIdxs[m->UniqueIdx]);
  }
  // The hidden look is put on a little after the arrival, hence the extra frames.
  h.Step(2);
  for (const auto& m : battle.liveMonsterUnit) EXPECT_FALSE(m->effectList.empty()) << "no hidden look";
  EXPECT_EQ(battle.loadCount, 4);
}

TEST_F(BattleContinue, ASubjugationBossScalesByTheIslandAndTruncates) {
  struct Case {
    bool subjugation;
    float atk, hp;
  };
  // A strength of 2000 is a factor of 2 in thousandths. 1.501 x 2 = 3.002 becomes 3 and 123.456 x
  // 2 = 246.912 becomes 246, where rounding would give 247. Outside subjugation the strength is
  // ignored and the fractions stay.
  for (const Case c : {Case{false, 1.501f, 123.456f}, Case{true, 3, 246}}) {
    InGameBattle& battle = Running();
    battle.liveMonsterUnit.clear();
    battle.subjugation = c.subjugation;
    battle.MultiMonsterStat = 2000;
    battle.unitInfo.BossMonster = {Entry(kHitter, 1)};
    battle.BossShow();
    ASSERT_TRUE(h.StepUntil([&] { return battle.liveMonsterUnit.size() == 1; }, 3));
    EXPECT_FLOAT_EQ(battle.liveMonsterUnit[0]->atk, c.atk) << c.subjugation;
    EXPECT_FLOAT_EQ(battle.liveMonsterUnit[0]->hp(), c.hp) << c.subjugation;
    EXPECT_FLOAT_EQ(battle.liveMonsterUnit[0]->maxHp(), c.hp) << c.subjugation;
  }
}

TEST_F(BattleContinue, AnEntryWithoutARowLosesItsUnitsAndShortPointListsUseTheirLast) {
  InGameBattle& battle = Running();
  battle.BossRespawnTRs.resize(2);
  // The unknown entry is walked first. Its two units leave the reserve without a number, so only
  // the two real bosses are listed.
  battle.unitInfo.BossMonster = {Entry(kBoss, 2), Entry(99999, 2)};
  battle.BossShow();
  EXPECT_TRUE(battle.unitInfo.BossMonster.empty());
  EXPECT_EQ(battle.BossUnitIdxs.size(), 2u);
  ASSERT_TRUE(h.StepUntil([&] { return battle.liveMonsterUnit.size() == 2; }, 3));
  EXPECT_FALSE(Logged("no boss spawn point"));
  // Points are counted from the start of each call: numbers 2, 3 and 4 ask for points 0, 1 and 2,
  // and the last of these does not exist.
  battle.monsterUniqueIdx = 2;
  battle.unitInfo.BossMonster = {Entry(kBoss, 3)};
  battle.BossShow();
  ASSERT_TRUE(h.StepUntil([&] { return battle.liveMonsterUnit.size() == 5; }, 3));
  // Points 0 and 1, then the last point again for the third.
  for (size_t i = 3; i < 5; ++i)
    EXPECT_EQ(battle.liveMonsterUnit[i]->transform().parent(), battle.BossRespawnTRs[1].get());
  EXPECT_TRUE(Logged("no boss spawn point 2"));
  // With no boss points at all, the ordinary monster respawn point takes over.
  battle.BossRespawnTRs.clear();
  battle.unitInfo.BossMonster = {Entry(kBoss, 1)};
  battle.BossShow();
  ASSERT_TRUE(h.StepUntil([&] { return battle.liveMonsterUnit.size() == 6; }, 3));
  EXPECT_EQ(battle.liveMonsterUnit[5]->transform().parent(), battle.MonsterRespawnTR.get());
}

TEST_F(BattleContinue, ABossShownAfterAContinueTakesOnlyWhatIsLeft) {
  InGameBattle& battle = Field();
  int ready = 0;
  battle.OnReadyBattle = [&] { ++ready; };
  battle.Init({Entry(kMelee, 1), Entry(kBoss, 7)}, false, false);
  ASSERT_TRUE(StepUntilStarted(battle));
  ASSERT_TRUE(h.StepUntil([&] { return ready == 1; }, 3));
  // The first entrance takes five of the seven and leaves two for the one after the continue.
  EXPECT_EQ(battle.BossUnitIdxs.size(), 5u);
  ASSERT_EQ(battle.unitInfo.BossMonster.size(), 1u);
  EXPECT_EQ(battle.unitInfo.BossMonster[0]->Cnt, 2);
  battle.RevivalBattle();
  battle.OnReadyBattle = [&] { ++ready; };
  ASSERT_TRUE(h.StepUntil([&] { return ready == 2; }, 5));
  // The five from the first entrance stay listed, so the two new ones bring the list to 7.
  EXPECT_EQ(battle.BossUnitIdxs.size(), 7u);
  EXPECT_TRUE(battle.unitInfo.BossMonster.empty());
}

TEST_F(BattleContinue, ABossThatLoadsAfterTheFieldWentDoesNothing) {
  InGameBattle& battle = Running();
  battle.unitInfo.BossMonster = {Entry(kBoss, 2)};
  battle.BossShow();
  // The field goes while both loads are under way. The fixture's pointer is cleared with it, as
  // its target no longer exists.
  engine::Destroy(fieldObject.get());
  field = nullptr;
  h.StepSeconds(1);
  EXPECT_TRUE(engine::FindObjectsOfType<MonsterUnit>().empty());
}

}  // namespace

namespace {

TEST_F(BattleContinue, BossesAndRevivedUnitsThatLoadAfterTheEndAreReleased) {
  InGameBattle& battle = Running();
  battle.unitInfo.BossMonster = {Entry(kBoss, 2)};
  battle.BossShow();
  // Only the list of indexes is filled and no body is laid aside, so these three have to be
  // loaded.
  for (int i = 0; i < 3; ++i) battle.PlayerDeathIdxByUnitData.push_back(kBig);
  battle.RevivalBattle();
  battle.EndBattle(false);
  h.StepSeconds(1);
  EXPECT_TRUE(battle.liveMonsterUnit.empty());
  EXPECT_TRUE(battle.livePlayerUnit.empty());
  // Looks through the whole scene as well as the live lists: a late instance must not remain there
  // unlisted.
  EXPECT_TRUE(engine::FindObjectsOfType<UnitBase>().empty());
  // A new battle's loads count again.
  battle.IsStartBattle = true;
  battle.unitInfo.BossMonster = {Entry(kBoss, 1)};
  battle.BossShow();
  EXPECT_TRUE(h.StepUntil([&] { return battle.liveMonsterUnit.size() == 1; }, 2));
}

}  // namespace

namespace {

TEST_F(BattleContinue, ABattleEndedWhileItLoadsNeverStarts) {
  // Ends the battle once during a first Init and once during a continue, since both wait for loads
  // before they start.
  for (bool revival : {false, true}) {
    InGameBattle& battle = Field();
    int started = 0;
    battle.OnStartBattle = [&] { ++started; };
    if (revival) {
      battle.IsStartBattle = true;
      battle.PlayerDeathIdxByUnitData = {kBig, kBig};
      battle.RevivalBattle();
    } else {
      Army(kTankerA, 2);
      battle.Init({Entry(kMelee, 1), Entry(kBoss, 1)}, false, false);
    }
    battle.EndBattle(false);
    // The next battle's loads must not finish the old wait.
    battle.loadPlayerUnitCnt = 0;
    battle.loadMonsterUnitCnt = 0;
    h.StepSeconds(3);
    EXPECT_EQ(started, 0) << revival;
    EXPECT_FALSE(battle.IsStartBattle) << revival;
    EXPECT_TRUE(battle.liveMonsterUnit.empty() && battle.livePlayerUnit.empty()) << revival;
  }
}

}  // namespace
