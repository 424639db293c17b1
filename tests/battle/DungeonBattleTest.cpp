// The daily dungeon's battle: the lobby's heroes at full strength under their anchors, waves of
// monsters one at a time, points by grade, the wave change, hero revival and the stop.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "battle/InGameDungeon.h"
#include "battle_screens/PopupToastDungeonWave.h"
#include "core/effects/DungeonSpawnEffect.h"
#include "core/effects/EnergyShieldEffect.h"
#include "data/player/DailyQuestType.h"
#include "data/player/DungeonData.h"
#include "data/tables/DailyDungeonMonster.h"
#include "data/tables/DailyDungeonWave.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "tests/support/BattleFixture.h"

namespace {

// Two listeners write down every wave count and every hero countdown the dungeon announces, in
// order, so a test can compare the whole sequence and a repeated or missing announcement shows.
// The tests set up rows, call Init, step simulated time through `h` and look at the dungeon's own
// lists.
class DungeonBattle : public BattleFixture {
 protected:
  // Dungeon monster entries: 1 tanker, 2 middle boss, 3 boss, 4 melee, 5 melee again (shares the
  // melee monster with its own point), 6 without a BattleMonster row, 7 of grade 4.
  static constexpr int kDTanker = 1, kDMiddle = 2, kDBoss = 3, kDMelee = 4, kDMeleeAgain = 5, kDNoRow = 6,
                       kDGrade4 = 7;

  // No wave row is added here, so a test has to bring its own before Init unless it wants the wave
  // without a row. The two entries of kMelee carry the points 7 and 99, which tells apart the row
  // a kill is scored by.
  DungeonBattle() {
    Define("daily_dungeon_hero_regen_time", 25);
    DungeonMonster(kDTanker, kTanker, 10);
    DungeonMonster(kDMiddle, kMiddleBoss, 200);
    DungeonMonster(kDBoss, kBoss, 3000);
    DungeonMonster(kDMelee, kMelee, 7);
    DungeonMonster(kDMeleeAgain, kMelee, 99);
    DungeonMonster(kDNoRow, 77777, 5);
    DungeonMonster(kDGrade4, kGrade4, 5);
    anchorRoot = engine::GameObject::Create("Stage");
    // The stage lies 60 to the right of the origin, so local and world positions of a unit differ
    // and a mix-up of the two can't pass unnoticed.
    dungeon = &InGameDungeon::Build(*anchorRoot, {60, 0, 0});
    // Attached before any Init, so the count that Init itself announces is the first element of
    // the list.
    dungeon->MonsterWaveCnt.AddListener([this](int r, int t) { waveCounts.emplace_back(r, t); });
    dungeon->HeroRevivalCooltime.AddListener([this](int h, int s) { cooltimes.emplace_back(h, s); });
  }

  void DungeonMonster(int idx, int monster, int point) {
    auto row = std::make_shared<Kestovar::DailyDungeonMonsterData>();
    row->idx(idx);
    row->monster_idx(monster);
    row->point(point);
    AddRow<Kestovar::DailyDungeonMonster>(row, std::to_string(idx));
  }
  // `ids` and `counts` run in parallel: the count at a position belongs to the monster entry at
  // the same position. The health multiple works in steps of 0.00001, so the default 100 leaves a
  // thousandth of the table's health, 50 for a monster of 50000.
  void WaveRow(int wave, int next, std::vector<int> ids, std::vector<int> counts, int hpMultiple = 100) {
    auto row = std::make_shared<Kestovar::DailyDungeonWaveData>();
    row->wave(wave);
    row->next_wave(next);
    row->appear_monster_idx(std::move(ids));
    row->need_monster_value(std::move(counts));
    row->hp_multiple(hpMultiple);
    AddRow<Kestovar::DailyDungeonWave>(row, std::to_string(wave));
  }
  // A dungeon hero of grade 2 with an Hp skill bonus, owned with the given maximum and a lower
  // current recovery.
  void DungeonHero(int idx, float maxHp, int bonusThousandths = 0, bool owned = true) {
    // The row has to exist before the next line can fetch it and raise its grade to 2. With
    // `owned` false only the table row is made, which gives a hero that exists but isn't in the
    // player's possession.
    Hero(idx, 1, "Hero_10101", bonusThousandths);
    tables->GetTable<Kestovar::HeroBasic>()->GetData(idx)->grade(2);
    if (!owned) return;
    auto hero = OwnHero(idx, maxHp);
    hero->stats.atk = 40;
    // A quarter of the maximum, so a hero that entered with its stored recovery would stand at 250
    // instead of 1000 and be noticed.
    hero->CurHp = maxHp / 4;
  }
  DungeonData& data() { return *mode().DungeonData(); }
  // Init doesn't start the battle at once, so tests step until the flag is set. The limit is in
  // simulated seconds, and false means it ran out.
  bool Started(double seconds = 10) {
    return h.StepUntil([&] { return dungeon->IsStartBattle; }, seconds);
  }
  // Runs the dungeon with no hero and waits until `n` monsters stand.
  void RunUntilMonsters(size_t n, std::vector<int> heroes = {}) {
    // The wait ends on the first frame with at least `n` monsters. More of the wave may still be
    // due, so a test that needs an exact number picks a wave of exactly that size or steps on.
    dungeon->Init(heroes);
    ASSERT_TRUE(Started());
    ASSERT_TRUE(h.StepUntil([&] { return dungeon->liveMonsterUnit.size() >= n; }, 5));
  }
  // Hit points go to zero first and then the Death state is forced. Its consequences (points,
  // quest counts, countdowns, the wave change) happen inside this call, so tests check them
  // without stepping.
  static void Kill(UnitBase& unit) {
    unit.hp(0);
    unit.ChangeState(UnitBase::UnitState::Death, true);
  }
  // Measured from the unit's parent and without z, so the stage's offset of 60 doesn't enter into
  // it.
  static float LocalDistance(const UnitBase& u) {
    const engine::Vector3 p = u.transform().localPosition();
    return std::sqrt(p.x * p.x + p.y * p.y);
  }

  engine::Ref<engine::GameObject> anchorRoot;
  InGameDungeon* dungeon = nullptr;
  std::vector<std::pair<int, int>> waveCounts;
  std::vector<std::pair<int, int>> cooltimes;
};

// Four unusable picks stand before twelve usable ones. They must not use up a place: the hero
// 30001 is fifth in the selection and still gets anchor 0, and the last two usable heroes stay out
// because ten is the limit.
TEST_F(DungeonBattle, TheFirstTenUsableHeroesEnterAtFullStrengthUnderTheirAnchorsWithoutGaps) {
  std::vector<int> select{-1, 55555};  // none, no row
  // Owned like the usable heroes, so its grade is the one reason left to refuse it. Hero 20002
  // below is the reverse, with a good grade but no owner.
  Hero(20001, 1, "Hero_10101", 0);     // grade 1
  tables->GetTable<Kestovar::HeroBasic>()->GetData(20001)->grade(1);
  OwnHero(20001, 100);
  select.push_back(20001);
  DungeonHero(20002, 100, 0, false);  // not owned
  select.push_back(20002);
  for (int i = 0; i < 12; ++i) {
    // Every hero gets its own maximum, 1000 to 1011, so the health check also proves which record
    // it came from. Only the first has a bonus, 2400 thousandths or 2.4.
    DungeonHero(30001 + i, 1000 + static_cast<float>(i), i == 0 ? 2400 : 0);
    select.push_back(30001 + i);
  }
  // Empty lists make a wave without monsters, so no blow can change the heroes' health before it
  // is compared.
  WaveRow(0, 0, {}, {});
  dungeon->Init(select);
  ASSERT_TRUE(Started());

  ASSERT_EQ(dungeon->livePlayerUnit.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    PlayerUnit& hero = *dungeon->livePlayerUnit[static_cast<size_t>(i)];
    SCOPED_TRACE(i);
    EXPECT_EQ(hero.UnitIndex, 30001 + i);
    EXPECT_EQ(hero.transform().parent(), dungeon->HeroTrans[static_cast<size_t>(i)].get());
    // Skill bonus 2.4 rounds to 2; the recovery (a quarter) is ignored.
    const float expected = 1000 + static_cast<float>(i) + (i == 0 ? 2 : 0);
    // The first hero is expected at 1002, the second at 1001, the tenth at 1009. Current and
    // maximum health must agree, which is what full strength means here.
    EXPECT_FLOAT_EQ(hero.hp(), expected);
    EXPECT_FLOAT_EQ(hero.maxHp(), expected);
    EXPECT_FLOAT_EQ(hero.atk, 40);
  }
  // Nothing written back to the records.
  EXPECT_FLOAT_EQ(stage().GetHero(30001)->CurHp, 250);
  EXPECT_EQ(dungeon->HeroUnits.size(), 10u);
}

TEST_F(DungeonBattle, HeroesBeyondTheAnchorsShareTheLastOne) {
  // With two anchors the heroes at indexes 0 and 1 get their own, and index 2 is past the end and
  // falls back to index 1.
  dungeon->HeroTrans.resize(2);
  for (int i = 0; i < 3; ++i) DungeonHero(30001 + i, 100);
  WaveRow(0, 0, {}, {});
  dungeon->Init({30001, 30002, 30003});
  ASSERT_TRUE(Started());
  ASSERT_EQ(dungeon->livePlayerUnit.size(), 3u);
  EXPECT_EQ(dungeon->livePlayerUnit[1]->transform().parent(), dungeon->HeroTrans[1].get());
  EXPECT_EQ(dungeon->livePlayerUnit[2]->transform().parent(), dungeon->HeroTrans[1].get());
  // With no anchor at all the hero hangs directly under the dungeon. The earlier party of three
  // has to be gone first, since the wait below asks for exactly one hero.
  dungeon->HeroTrans.clear();
  dungeon->EndBattle(false);
  dungeon->Init({30001});
  ASSERT_TRUE(h.StepUntil([&] { return dungeon->livePlayerUnit.size() == 1; }, 5));
  EXPECT_EQ(dungeon->livePlayerUnit[0]->transform().parent(), &dungeon->transform());
}

TEST_F(DungeonBattle, UnitsKeepToTheDungeonsSquareArriveWithTheirEffectsAndKillsCountForTheDay) {
  DungeonHero(30001, 100);
  WaveRow(0, 0, {kDMelee}, {1});
  dungeon->Init({30001});
  ASSERT_TRUE(h.StepUntil([&] { return dungeon->livePlayerUnit.size() == 1; }, 5));
  // The shield is looked for a frame after the hero stands, and the spawn burst below likewise a
  // frame after its monster.
  h.Step();
  auto shields = engine::FindObjectsOfType<EnergyShieldEffect>();
  ASSERT_EQ(shields.size(), 1u);
  EXPECT_EQ(shields[0]->FollowTrans.get(), &dungeon->livePlayerUnit[0]->transform());
  EXPECT_FLOAT_EQ(shields[0]->targetTime, 1);
  ASSERT_TRUE(Started());
  ASSERT_TRUE(h.StepUntil([&] { return dungeon->liveMonsterUnit.size() == 1; }, 5));
  h.Step();
  auto bursts = engine::FindObjectsOfType<DungeonSpawnEffect>();
  ASSERT_EQ(bursts.size(), 1u);
  // Unlike the hero's shield, which follows its hero, the burst stays where the monster appeared.
  EXPECT_FALSE(bursts[0]->FollowTrans);
  EXPECT_FLOAT_EQ(bursts[0]->targetTime, 1);
  // The dungeon lies at (60, 0): its square of 8 around it.
  const std::vector<engine::Vector2> square{{52, 8}, {52, -8}, {68, 8}, {68, -8}};
  // The casts give both pointers the common type that the braced list needs. The corners are 60
  // minus and plus 8 by 0 plus and minus 8, and their order counts because the lists are compared
  // element by element.
  for (UnitBase* unit : {static_cast<UnitBase*>(dungeon->livePlayerUnit[0].get()),
                         static_cast<UnitBase*>(dungeon->liveMonsterUnit[0].get())})
    EXPECT_EQ((std::vector<engine::Vector2>{unit->point1, unit->point2, unit->point3, unit->point4}), square);
  // Emptied just before the kill, so the three entries below can come from that one death alone.
  quests->added.clear();
  Kill(*dungeon->liveMonsterUnit[0]);
  EXPECT_EQ(quests->added, (std::vector<std::pair<DailyQuestType, int>>{{DailyQuestType::SP_KillEnemy, 1},
                                                                        {DailyQuestType::KillEnemy200, 1},
                                                                        {DailyQuestType::KillEnemy500, 1}}));
}

TEST_F(DungeonBattle, WithoutUsableHeroesTheRunStartsWithAnEmptyParty) {
  WaveRow(0, 0, {kDMelee}, {1});
  // The selection isn't empty, but neither number leads to a usable hero. The run must start and
  // spawn all the same.
  RunUntilMonsters(1, {-1, 12345});
  EXPECT_TRUE(dungeon->livePlayerUnit.empty());
}

TEST_F(DungeonBattle, AWaveCountsItsEntriesAndSpawnsBossesFirstAtTheirPlaces) {
  // Init takes the wave number from the saved data, so it has to be set beforehand.
  data().Wave.Value(4);
  // -1 adds nothing, whatever its count; the entries without a usable monster are left out.
  WaveRow(4, 5, {kDTanker, -1, kDMiddle, kDNoRow, kDGrade4}, {2, 9, 1, 3, 2}, 250);
  dungeon->Init({});
  // Only the 2 tankers and the 1 middle boss count. The 9 of the -1 entry, the 3 without a monster
  // row and the 2 of grade 4 add nothing. Init works this out itself, since no frame has passed
  // yet.
  EXPECT_EQ(dungeon->totalMonster, 3);
  EXPECT_EQ(dungeon->MultiMonsterStat, 250);
  ASSERT_EQ(waveCounts, (std::vector<std::pair<int, int>>{{3, 3}}));
  EXPECT_TRUE(dungeon->isSubBoss);
  ASSERT_TRUE(Started());
  ASSERT_TRUE(h.StepUntil([&] { return dungeon->liveMonsterUnit.size() >= 3; }, 5));
  // Another second, five times the spawn interval, in which a left-out entry would turn up as a
  // fourth monster.
  h.StepSeconds(1);
  ASSERT_EQ(dungeon->liveMonsterUnit.size(), 3u);

  // The row names the tankers first, yet the middle boss stands at index 0.
  MonsterUnit& middle = *dungeon->liveMonsterUnit[0];
  EXPECT_EQ(middle.UnitIndex, kMiddleBoss);
  EXPECT_EQ(middle.transform().parent(), dungeon->middleBossTrans[0].get());
  EXPECT_EQ(dungeon->BossUnitIdxs.at(middle.UniqueIdx), kMiddleBoss);
  // 50000 x 0.00001 x 250, in single precision.
  EXPECT_EQ(middle.maxHp(), 50000.0f * 0.00001f * 250.0f);
  for (size_t i = 1; i < 3; ++i) {
    MonsterUnit& tanker = *dungeon->liveMonsterUnit[i];
    EXPECT_EQ(tanker.UnitIndex, kTanker);
    EXPECT_EQ(tanker.transform().parent(), dungeon->charRoot.get());
    // Ordinary monsters appear on a circle of radius 7 around charRoot, inside the square of 8.
    // Only the distance is checked, so the direction may vary.
    EXPECT_NEAR(LocalDistance(tanker), 7.0f, 1e-4f);
    EXPECT_TRUE(tanker.IsNormalDeath);
    // 4000 x 0.00001 x 250 gives 10.
    EXPECT_FLOAT_EQ(tanker.hp(), 4000.0f * 0.00001f * 250.0f);
  }
  EXPECT_TRUE(dungeon->unitInfo.IsFinishMonster());
}

TEST_F(DungeonBattle, MonstersComeOneEveryTwoTenthsOfASecond) {
  WaveRow(0, 0, {kDMelee}, {3});
  dungeon->Init({});
  ASSERT_TRUE(Started());
  h.Step();
  // The first monster comes with the first frame after the start, without waiting an interval. The
  // second is due after 0.2 s and the third after 0.4 s, so 0.1 s later there is still one and
  // after 0.6 s all three stand.
  EXPECT_EQ(dungeon->liveMonsterUnit.size(), 1u);
  h.StepSeconds(0.1);
  EXPECT_EQ(dungeon->liveMonsterUnit.size(), 1u);
  h.StepSeconds(0.5);
  EXPECT_EQ(dungeon->liveMonsterUnit.size(), 3u);
}

TEST_F(DungeonBattle, TwoMiddleBossesOfOneEntryTakeAnchorOneThenAnchorZero) {
  WaveRow(0, 0, {kDMiddle}, {2});
  RunUntilMonsters(2);
  // The anchors are handed out from the back: with two to come the first takes index 1 and the
  // second index 0. A single middle boss therefore takes index 0, as in the wave test above.
  EXPECT_EQ(dungeon->liveMonsterUnit[0]->transform().parent(), dungeon->middleBossTrans[1].get());
  EXPECT_EQ(dungeon->liveMonsterUnit[1]->transform().parent(), dungeon->middleBossTrans[0].get());
}

TEST_F(DungeonBattle, WithoutMiddleBossAnchorsTheBossAnchorIsUsed) {
  dungeon->middleBossTrans.clear();
  WaveRow(0, 0, {kDMiddle}, {1});
  RunUntilMonsters(1);
  EXPECT_EQ(dungeon->liveMonsterUnit[0]->transform().parent(), dungeon->bossTrans.get());
}

TEST_F(DungeonBattle, KillsScoreByGradeAndTheLastOneBringsTheNextWave) {
  // One boss, one middle boss and two melee monsters make a total of 4, so the next wave is due
  // with the fourth kill and not before.
  WaveRow(1, 2, {kDBoss, kDMiddle, kDMelee}, {1, 1, 2});
  WaveRow(2, 3, {kDTanker}, {1});
  data().Wave.Value(1);
  data().NormalMonsterPoint.Value(1000);  // points of earlier runs, not yet claimed
  RunUntilMonsters(4);
  h.StepSeconds(0.5);
  // The pointers are collected first because a kill changes liveMonsterUnit, which must not happen
  // while it is being looped over. They stay valid afterwards, since the dungeon holds the fallen
  // until the next start.
  std::vector<MonsterUnit*> fallen;
  for (const auto& m : dungeon->liveMonsterUnit) fallen.push_back(m.get());
  for (MonsterUnit* m : fallen) Kill(*m);
  // The melee kills score the first row of their monster (7), never the later one (99).
  EXPECT_EQ(data().NormalMonsterPoint.Value(), 1014);
  EXPECT_EQ(data().MiddleMonsterPoint.Value(), 200);
  EXPECT_EQ(data().BossMonsterPoint.Value(), 3000);
  // The first pair comes from Init, then one for each kill. The last, {1, 1}, belongs to wave 2
  // and is announced within the fourth kill, because no frame is stepped in between.
  EXPECT_EQ(waveCounts, (std::vector<std::pair<int, int>>{{4, 4}, {3, 4}, {2, 4}, {1, 4}, {0, 4}, {1, 1}}));
  EXPECT_FALSE(dungeon->IsStartBattle);
  EXPECT_EQ(dungeon->Wave, 2);
  EXPECT_EQ(data().Wave.Value(), 2);

  // The next wave starts once its toast is gone; the fallen are let go then.
  h.Step(2);
  auto* toast = root.UISystem().GetUI<PopupToastDungeonWave>();
  ASSERT_TRUE(toast);
  EXPECT_EQ(toast->wave, 2);
  // The four fallen are still held while the toast is up. They are dropped at the start, not at
  // the wave change.
  EXPECT_EQ(dungeon->deathMonsterUnits.size(), 4u);
  ASSERT_TRUE(Started());
  EXPECT_TRUE(dungeon->deathMonsterUnits.empty());
  ASSERT_TRUE(h.StepUntil([&] { return dungeon->liveMonsterUnit.size() == 1; }, 5));
  EXPECT_EQ(dungeon->liveMonsterUnit[0]->UnitIndex, kTanker);
  EXPECT_TRUE(dungeon->monsterDeathIdxByUnitData.empty());
}

TEST_F(DungeonBattle, ANextWaveWithoutARowRepeatsTheCurrentOne) {
  WaveRow(1, 9, {kDMelee}, {1});
  data().Wave.Value(1);
  RunUntilMonsters(1);
  Kill(*dungeon->liveMonsterUnit[0]);
  // The row for wave 1 names 9 as the next, and 9 has no row. Both the running number and the
  // saved one stay at 1, and the same row is counted anew.
  EXPECT_EQ(dungeon->Wave, 1);
  EXPECT_EQ(data().Wave.Value(), 1);
  EXPECT_EQ(dungeon->totalMonster, 1);
}

TEST_F(DungeonBattle, AWaveWithoutARowIsEmptyAndTheRunGoesOn) {
  data().Wave.Value(42);
  dungeon->Init({});
  ASSERT_TRUE(Started());
  h.StepSeconds(2);
  // A total of zero isn't taken for a finished wave: the battle is still running after two seconds
  // and no change to another wave has begun.
  EXPECT_EQ(dungeon->totalMonster, 0);
  EXPECT_TRUE(dungeon->liveMonsterUnit.empty());
  EXPECT_TRUE(dungeon->IsStartBattle);
}

TEST_F(DungeonBattle, AFallenHeroWaitsForItsCountdownAndComesBackWhole) {
  DungeonHero(30001, 500);
  // Five monsters, of which one is awaited, so the wave is far from over while the hero falls and
  // returns.
  WaveRow(0, 0, {kDMelee}, {5});
  RunUntilMonsters(1, {30001});
  PlayerUnit& hero = *dungeon->livePlayerUnit[0];
  // Moved well away from its anchor, so the return to local (0, 0, 0) is a real change.
  hero.transform().position({70, 3, 0});
  Kill(hero);
  EXPECT_EQ(cooltimes, (std::vector<std::pair<int, int>>{{30001, 25}}));
  // A fallen hero keeps its place in livePlayerUnit, unlike a monster, and that is where
  // RevivalHero can still find it.
  ASSERT_EQ(dungeon->livePlayerUnit.size(), 1u);

  dungeon->RevivalHero(99999);  // not in the party
  EXPECT_TRUE(hero.IsDeath());
  dungeon->RevivalHero(30001);
  EXPECT_FALSE(hero.IsDeath());
  EXPECT_FLOAT_EQ(hero.hp(), 500);
  EXPECT_EQ(hero.transform().localPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(hero.transform().parent(), dungeon->HeroTrans[0].get());
}

TEST_F(DungeonBattle, AfterTheStopNothingSpawnsAndKillsScoreNothing) {
  DungeonHero(30001, 500);
  WaveRow(0, 0, {kDMelee}, {5});
  RunUntilMonsters(1, {30001});
  dungeon->StopBattle();
  const size_t standing = dungeon->liveMonsterUnit.size();
  // Time enough for the rest of the wave: four more monsters would need 0.8 s.
  h.StepSeconds(1.5);
  EXPECT_EQ(dungeon->liveMonsterUnit.size(), standing);
  for (const auto& m : dungeon->liveMonsterUnit) EXPECT_EQ(m->uState, UnitBase::UnitState::Idle);
  EXPECT_EQ(dungeon->livePlayerUnit[0]->uState, UnitBase::UnitState::Idle);
  // Deaths can still happen after the stop, but they bring neither points nor, for the hero below,
  // a countdown.
  Kill(*dungeon->liveMonsterUnit[0]);
  EXPECT_EQ(data().NormalMonsterPoint.Value(), 0);
  Kill(*dungeon->livePlayerUnit[0]);
  EXPECT_TRUE(cooltimes.empty());
}

TEST_F(DungeonBattle, AHeroThatFallsBetweenWavesGetsItsCountdownAtTheNextStart) {
  DungeonHero(30001, 500);
  DungeonHero(30002, 500);
  WaveRow(0, 0, {kDMelee}, {1});
  RunUntilMonsters(1, {30001, 30002});
  PlayerUnit& first = *dungeon->livePlayerUnit[0];
  PlayerUnit& second = *dungeon->livePlayerUnit[1];
  Kill(first);
  // Drops the first hero's own countdown, so what is recorded later can only come from the time
  // between the waves or the next start.
  cooltimes.clear();
  Kill(*dungeon->liveMonsterUnit[0]);
  ASSERT_FALSE(dungeon->IsStartBattle);
  // Between waves: one falls, the other's countdown ends.
  Kill(second);
  // Asked for while no battle runs, the revival isn't carried out at once but isn't lost either:
  // the hero stands again at the next start.
  dungeon->RevivalHero(30001);
  EXPECT_TRUE(first.IsDeath());
  EXPECT_TRUE(cooltimes.empty());
  ASSERT_TRUE(Started());
  EXPECT_FALSE(first.IsDeath());
  // Only the second hero gets a countdown, and only at the start, since it fell while none could
  // run. The first came back and must not get another.
  EXPECT_EQ(cooltimes, (std::vector<std::pair<int, int>>{{30002, 25}}));
}

TEST_F(DungeonBattle, TheDungeonFieldHasItsRootsAndAnchors) {
  // Ten anchors match the party limit of ten, so in the built field each hero has one to itself.
  EXPECT_EQ(dungeon->HeroTrans.size(), 10u);
  EXPECT_EQ(dungeon->middleBossTrans.size(), 2u);
  EXPECT_TRUE(dungeon->charRoot);
  EXPECT_TRUE(dungeon->bossTrans);
}

}  // namespace
