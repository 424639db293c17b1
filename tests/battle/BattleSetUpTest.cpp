// The battle's set-up: grouping and deployment of the army, the heroes' entries, the monsters'
// groups and totals, loading, the start sequence and the start positions.
#include <gtest/gtest.h>

#include <map>

#include "core/effects/HiddenOneEffect.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "screens/PopupDimFadeInOut.h"
#include "tests/support/BattleFixture.h"
#include "ui/popups/SharedPopups.h"

namespace {

// Notes the boss entrance, in order with the other callbacks.
class RecordingBattle : public InGameBattle {
 public:
  // The base entrance is not called, so the journal shows when it was due without the boss coming
  // in.
  void BossShow() override {
    journal.push_back("BossShow");
    bossShownAt = engine::Time::time();
  }
  // The tests' own callbacks write here too, which puts the entrance and the callbacks into one
  // sequence.
  std::vector<std::string> journal;
  double bossShownAt = -1;
};

class BattleSetUp : public BattleFixture {
 protected:
  // Builds the field around the recording battle and hands it to the fixture through fieldObject
  // and field, so that it takes the place of the one from Field(). Every call creates a new field;
  // a test looping over it destroys the previous one itself.
  RecordingBattle& RecordingField() {
    fieldObject = engine::GameObject::Create("BattleField");
    auto& battle = fieldObject->AddComponent<RecordingBattle>();
    InGameBattle::BuildField(*fieldObject, battle);
    field = &battle;
    return battle;
  }
  // How many deployed player units of each unit index have loaded.
  static std::map<int, int> LoadedByIndex(const InGameBattle& battle) {
    std::map<int, int> out;
    // Entries can be null, so the count covers units that still exist.
    for (const auto& u : battle.livePlayerUnit)
      if (u) ++out[u->UnitIndex];
    return out;
  }
};

// Init settles the deployment and the totals at once, before any model is loaded, so nothing has
// to be stepped here. 99 of the 150 go in and the remaining 51 stay as the count of a single
// reserve entry.
TEST_F(BattleSetUp, AnArmyBeyondTheCapDeploysNinetyNineAndKeepsTheRestAsOneEntry) {
  Army(kTankerA, 150);
  InGameBattle& battle = Field();
  battle.Init({}, false, false);
  EXPECT_EQ(battle.loadPlayerUnitCnt, 99);
  ASSERT_EQ(battle.unitInfo.tankerPlayer.size(), 1u);
  EXPECT_EQ(battle.unitInfo.tankerPlayer[0]->Idx, kTankerA);
  EXPECT_EQ(battle.unitInfo.tankerPlayer[0]->Cnt, 51);
  EXPECT_TRUE(battle.OnlyOneType);
  // Tanker A has 2 hit points: every unit of the army counts, deployed or not.
  EXPECT_EQ(battle.maxPlayerHp, engine::BigInteger(300));
  EXPECT_EQ(battle.curPlyerHp, battle.maxPlayerHp);
}

// Both tanker kinds share a group. kTankerB was added last and its 99 fill the cap alone, so
// kTankerA keeps all 50 in reserve and the melee group is not reached.
TEST_F(BattleSetUp, GroupsAreWalkedFromTheirLastEntrySoTheLaterKindDeploysFirst) {
  Army(kTankerA, 50);
  Army(kTankerB, 99);
  Army(kMeleeUnit, 5);
  InGameBattle& battle = Field();
  battle.Init({}, false, false);
  EXPECT_EQ(battle.loadPlayerUnitCnt, 99);
  // Which kinds were deployed can be read from the units only after loading; the reserves and
  // totals are ready earlier.
  ASSERT_TRUE(StepUntilLoaded(battle));
  EXPECT_EQ(LoadedByIndex(battle), (std::map<int, int>{{kTankerB, 99}}));
  // An entry deployed completely leaves its group, so kTankerA's is the one that remains.
  ASSERT_EQ(battle.unitInfo.tankerPlayer.size(), 1u);
  EXPECT_EQ(battle.unitInfo.tankerPlayer[0]->Idx, kTankerA);
  EXPECT_EQ(battle.unitInfo.tankerPlayer[0]->Cnt, 50);
  EXPECT_EQ(battle.unitInfo.meleePlayer.size(), 1u);
  EXPECT_FALSE(battle.OnlyOneType);
  // B's 2.5 hit points count as 2 (half to even): 50 x 2 + 99 x 2 + 5 x 2 (melee 1.5 -> 2).
  EXPECT_EQ(battle.maxPlayerHp, engine::BigInteger(100 + 198 + 10));
}

// The army is recorded in the reverse order to show that the role decides, not the place in the
// record. 60 tankers leave room for 39 of the 60 melee units, so 21 of those and all 30 ranged
// units wait.
TEST_F(BattleSetUp, TankersThenMeleeThenRangedShareThePopulation) {
  Army(kRangedUnit, 30);
  Army(kMeleeUnit, 60);
  Army(kTankerA, 60);
  InGameBattle& battle = Field();
  battle.Init({}, false, false);
  ASSERT_TRUE(StepUntilLoaded(battle));
  EXPECT_EQ(LoadedByIndex(battle), (std::map<int, int>{{kTankerA, 60}, {kMeleeUnit, 39}}));
  EXPECT_EQ(battle.unitInfo.meleePlayer[0]->Cnt, 21);
  EXPECT_EQ(battle.unitInfo.rangedPlayer[0]->Cnt, 30);
}

// The index without a row and the hero index are passed over without stopping the rest. Only the
// two melee units count, at 1.5 rounded to 2 each, which makes 4.
TEST_F(BattleSetUp, EntriesWithoutARowOrWithAHeroIndexJoinNoGroupAndAddNothing) {
  Army(9999, 3);
  Army(kHero, 1);
  Army(kMeleeUnit, 2);
  InGameBattle& battle = Field();
  battle.Init({}, false, false);
  EXPECT_TRUE(battle.unitInfo.tankerPlayer.empty());
  EXPECT_TRUE(battle.unitInfo.rangedPlayer.empty());
  EXPECT_EQ(battle.unitInfo.meleePlayer.size(), 0u);  // deployed whole: nothing left in reserve
  EXPECT_EQ(battle.loadPlayerUnitCnt, 2);
  EXPECT_EQ(battle.maxPlayerHp, engine::BigInteger(4));
}

TEST_F(BattleSetUp, HeroesAreListedWithTheirHitPointsAndNeverDeployed) {
  OwnHero(kHero, 402.5f);
  // The -1 is an empty slot and yields no entry, so three slots give two heroes.
  Slot({kHero, -1, 10303});
  InGameBattle& battle = Field();
  battle.Init({}, false, false);
  ASSERT_EQ(battle.unitInfo.heroPlayer.size(), 2u);
  // 30.2 + 402.5, each rounded half to even: 30 + 402.
  EXPECT_EQ(battle.unitInfo.heroPlayer[0]->Idx, kHero);
  // Rounding the sum instead of its parts would give 433, from 432.7.
  EXPECT_EQ(battle.unitInfo.heroPlayer[0]->CurHp, 432);
  EXPECT_EQ(battle.unitInfo.heroPlayer[0]->MaxHp, 432);
  // A hero the player has no record of keeps its entry at 0 and 0.
  EXPECT_EQ(battle.unitInfo.heroPlayer[1]->Idx, 10303);
  EXPECT_EQ(battle.unitInfo.heroPlayer[1]->CurHp, 0);
  EXPECT_EQ(battle.unitInfo.heroPlayer[1]->MaxHp, 0);
  // Heroes use up none of the deployed count and add nothing to the army's total.
  EXPECT_EQ(battle.loadPlayerUnitCnt, 0);
  EXPECT_EQ(battle.maxPlayerHp, engine::BigInteger(0));
}

// In a subjugation the current hit points come from HeroHp at the hero's own slot, index 1 here,
// so 123. The maximum is still worked out from the hero's record, 432.
TEST_F(BattleSetUp, ASubjugationHeroEntersWithTheSlotsHitPoints) {
  OwnHero(kHero, 402.5f);
  SubjugationData& subj = *mode().Subjugation();
  subj.HeroSlot.Clear();
  subj.HeroSlot.Add(-1);
  subj.HeroSlot.Add(kHero);
  subj.HeroHp = {0, 123};
  InGameBattle& battle = Field();
  battle.Init({}, false, true);
  ASSERT_EQ(battle.unitInfo.heroPlayer.size(), 1u);
  EXPECT_EQ(battle.unitInfo.heroPlayer[0]->CurHp, 123);
  EXPECT_EQ(battle.unitInfo.heroPlayer[0]->MaxHp, 432);
}

// The total is summed from whole numbers for each unit, and the unit's own value is kept apart
// from it. In a subjugation the value is hp x multi / 10^6 cut to a whole number; otherwise the
// thousandths of hp remain as a fraction.
TEST_F(BattleSetUp, MonsterTotalsRoundEachUnitWhileTheUnitKeepsItsValue) {
  struct Case {
    bool subjugation;
    int multi;
    int hp;
    int cnt;
    long long total;
    float unitHp;
  };
  // In the first case each unit has 2000000000 x 5000000 / 10^6 = 10^10 hit points, so two give 2
  // x 10^10, which a BigInteger total holds while the unit stops at the largest int.
  const Case cases[] = {
      // Beyond an int: the total keeps every digit, the unit's value saturates.
      {true, 5000000, 2000000000, 2, 20000000000LL, 2147483647.0f},
      {false, 1000, 2500, 3, 6, 2.5f},     // 2.5 adds 2 a unit, the unit keeps 2.5
      {true, 1500, 50000, 3, 225, 75.0f},  // 50000 x 1500 / 10^6 = 75
      {true, 1000, 2999, 2, 4, 2.0f},      // truncated: 2.999 -> 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    // The row is changed before Init, which reads it for the totals. The loaded units must show
    // the same round's value.
    tables->GetTable<Kestovar::BattleMonster>()->GetData(kMelee)->hp(c.hp);
    // The last round destroyed its field, so both handles are emptied to get a new one from
    // Field().
    fieldObject = nullptr;
    field = nullptr;
    InGameBattle& battle = Field();
    // The multiplier has to be set before Init, because the totals are computed there.
    battle.MultiMonsterStat = c.multi;
    battle.Init({Entry(kMelee, c.cnt)}, false, c.subjugation);
    EXPECT_EQ(battle.maxMonsterHp, engine::BigInteger(c.total));
    EXPECT_EQ(battle.curMonsterHp, battle.maxMonsterHp);
    ASSERT_TRUE(StepUntilLoaded(battle));
    ASSERT_EQ(battle.liveMonsterUnit.size(), static_cast<size_t>(c.cnt));
    EXPECT_FLOAT_EQ(battle.liveMonsterUnit[0]->hp(), c.unitHp);
    engine::Destroy(fieldObject.get());
    h.Step();
  }
}

TEST_F(BattleSetUp, AMonsterWithoutItsRowIsLoggedLeftOutAndTheBattleStillStarts) {
  InGameBattle& battle = Field();
  battle.Init({Entry(77777, 4), Entry(kMelee, 2)}, false, false);
  // The four units without a row must not be counted. The start waits until the expected number
  // has loaded, and these would keep it waiting forever.
  EXPECT_EQ(battle.loadMonsterUnitCnt, 2);
  EXPECT_EQ(battle.maxMonsterHp, engine::BigInteger(4));
  EXPECT_GE(log.Errors(), 1);
  EXPECT_TRUE(StepUntilStarted(battle));
}

TEST_F(BattleSetUp, MonsterGroupsFollowGradeAndRoleAndBossesWaitForTheirEntrance) {
  InGameBattle& battle = Field();
  // The handle is kept so that the group's entry can be compared by identity, not just by content.
  auto boss = Entry(kBoss, 1);
  battle.Init({Entry(kMelee, 2), Entry(kRanged, 1), Entry(kTanker, 3), Entry(kMiddleBoss, 1), boss,
               Entry(kGrade4, 1)},
              false, false);
  EXPECT_TRUE(battle.isSubBoss);
  // This is 2 melee, 1 ranged and 3 tankers. The two bosses and the grade-4 monster are not part
  // of what the start waits for.
  EXPECT_EQ(battle.loadMonsterUnitCnt, 6);
  EXPECT_EQ(battle.unitInfo.middleBossMonster.size(), 1u);
  ASSERT_EQ(battle.unitInfo.BossMonster.size(), 1u);
  // The caller's entry is the group's own.
  EXPECT_EQ(battle.unitInfo.BossMonster[0], boss);
  ASSERT_TRUE(StepUntilLoaded(battle));
  for (const auto& m : battle.liveMonsterUnit) EXPECT_NE(m->UnitIndex, kMiddleBoss);
  // Grade-4 rows join no group and are never created.
  for (const auto& m : battle.liveMonsterUnit) EXPECT_NE(m->UnitIndex, kGrade4);
}

// Callbacks may be set before Init without running inside it, even with no player unit to load.
// The start comes in a later step.
TEST_F(BattleSetUp, NothingFiresInsideInitAndAnEmptyArmyStartsOnceTheMonstersLoad) {
  InGameBattle& battle = Field();
  int started = 0;
  battle.OnStartBattle = [&] { ++started; };
  battle.Init({Entry(kMelee, 3)}, false, false);
  EXPECT_EQ(battle.loadPlayerUnitCnt, 0);
  EXPECT_EQ(battle.maxPlayerHp, engine::BigInteger(0));
  EXPECT_EQ(started, 0);
  EXPECT_FALSE(battle.IsStartBattle);
  ASSERT_TRUE(StepUntilStarted(battle));
  EXPECT_EQ(started, 1);
  // The callback is dropped once it has fired, so it has to be set again for another battle.
  EXPECT_FALSE(battle.OnStartBattle);
}

TEST_F(BattleSetUp, AnInstanceWithoutTheUnitComponentStillCountsAsLoaded) {
  // The template builds an object with no unit component on it, which loads normally but can't
  // join the live list.
  h.catalog().RegisterTemplate("Test/Bare", "Bare", [](engine::GameObject&) {});
  Monster(kMelee + 5, 1, 1, "Test/Bare", 1000);
  InGameBattle& battle = Field();
  battle.Init({Entry(kMelee + 5, 2), Entry(kMelee, 1)}, false, false);
  ASSERT_TRUE(StepUntilStarted(battle));
  // The load count goes by instances and reaches 3, while only the one real monster is live.
  // Counting units instead would leave the battle waiting for two that can't come.
  EXPECT_EQ(battle.loadCount, 3);
  EXPECT_EQ(battle.liveMonsterUnit.size(), 1u);
}

TEST_F(BattleSetUp, DeployedPlayerUnitsAreMirroredAndGetTheirStats) {
  Army(kRangedUnit, 2);
  InGameBattle& battle = Field();
  battle.Init({Entry(kMelee, 1)}, false, false);
  ASSERT_TRUE(StepUntilStarted(battle));
  ASSERT_EQ(battle.livePlayerUnit.size(), 2u);
  for (const auto& unit : battle.livePlayerUnit) {
    // Only x is negated, which flips the model to face the other way; z keeps its scale.
    EXPECT_FLOAT_EQ(unit->transform().localScale().x, -1);
    EXPECT_FLOAT_EQ(unit->transform().localScale().z, 1);
    EXPECT_EQ(unit->attackType, UnitBase::AttackType::Ranged);
    EXPECT_EQ(unit->UPType, UnitBase::UnitPropertyType::Range);
    EXPECT_FLOAT_EQ(unit->range, 2.5f);
  }
  // The two indices are 0 and 1, but either unit may load first, so their sum is checked and not
  // their order.
  EXPECT_EQ(battle.livePlayerUnit[0]->UniqueIdx + battle.livePlayerUnit[1]->UniqueIdx, 1);
  // Both search trees must already hold the deployed units when the battle starts, since the first
  // target searches rely on them.
  EXPECT_EQ(battle.playerTree.size(), 2);
  EXPECT_EQ(battle.monsterTree.size(), 1);
}

// Once loading is done the banner opens, and the battle stays unstarted while it is up. The boss
// entrance is timed from the banner's appearance: BossShow comes about one second later, followed
// by OnReadyBattle.
TEST_F(BattleSetUp, TheStartWaitsForTheBannerAndTheBossEntranceComesASecondIn) {
  RecordingBattle& battle = RecordingField();
  battle.SetChapter(1, 2, true, false);
  double readyAt = -1;
  int started = 0, ready = 0;
  battle.OnStartBattle = [&] {
    ++started;
    battle.journal.push_back("OnStartBattle");
  };
  battle.OnReadyBattle = [&] {
    ++ready;
    readyAt = engine::Time::time();
    battle.journal.push_back("OnReadyBattle");
  };
  battle.Init({Entry(kMelee, 2), Entry(kMiddleBoss, 1)}, false, false);
  ASSERT_TRUE(h.StepUntil([&] { return root.UISystem().GetUI<PopupToastBattle>() != nullptr; }));
  // Taken when the banner is first found, this is the zero point for the one-second check below.
  const double startAt = engine::Time::time();
  PopupToastBattle* toast = root.UISystem().GetUI<PopupToastBattle>();
  // A fire stage is named as one before its middle boss.
  EXPECT_EQ(toast->descText->text(), Kestovar::SharedPopups::Text("str_ready_fire"));
  EXPECT_EQ(toast->state, PopupToastBattle::State::Desc);
  EXPECT_TRUE(toast->cameraMoving);
  EXPECT_TRUE(toast->start);
  EXPECT_EQ(started, 0);
  EXPECT_FALSE(battle.IsStartBattle);
  ASSERT_TRUE(h.StepUntil([&] { return started > 0 && ready > 0; }));
  // The extra two seconds would expose a second firing of either callback.
  h.StepSeconds(2);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(ready, 1);
  EXPECT_FALSE(toast->gameObject().activeSelf());
  EXPECT_NEAR(readyAt - startAt, 1.0, 0.1);
  // OnStartBattle is filtered out because its place among these events is not fixed by the test;
  // only the entrance coming before the ready call is.
  const std::vector<std::string> order{"BossShow", "OnReadyBattle"};
  std::vector<std::string> bossAndReady;
  for (const auto& e : battle.journal)
    if (e != "OnStartBattle") bossAndReady.push_back(e);
  EXPECT_EQ(bossAndReady, order);
}

// The entrance needs a boss and a game type other than the tutorial. Each case lacks one of the
// two, and the battle still has to start.
TEST_F(BattleSetUp, WithoutABossOrInTheTutorialNoEntranceIsScheduled) {
  struct Case {
    GameType type;
    bool boss;
  };
  for (const Case c : {Case{GameType::Main, false}, Case{GameType::Tutorial, true}}) {
    RecordingBattle& battle = RecordingField();
    // The game type is set before Init so that it already holds when the battle decides about the
    // entrance.
    root.CurGameType = c.type;
    int ready = 0;
    battle.OnReadyBattle = [&] { ++ready; };
    if (c.boss)
      battle.Init({Entry(kMelee, 1), Entry(kBoss, 1)}, false, false);
    else
      battle.Init({Entry(kMelee, 1)}, false, false);
    ASSERT_TRUE(StepUntilStarted(battle));
    // The entrance would come about a second after the banner, so two more seconds after the start
    // are enough to see that it does not.
    h.StepSeconds(2);
    EXPECT_EQ(ready, 0);
    EXPECT_TRUE(battle.journal.empty());
    engine::Destroy(fieldObject.get());
    h.Step();
  }
}

TEST_F(BattleSetUp, TheAutoRespawnTutorialHoldsTheStartUntilItEnds) {
  InGameBattle& battle = Field();
  battle.IsPlayAutoRespawnTutorial = true;
  battle.Init({Entry(kMelee, 1)}, false, false);
  ASSERT_TRUE(h.StepUntil([&] { return !battleTutorial->started.empty(); }));
  EXPECT_EQ(battleTutorial->started, std::vector<std::string>{"5"});
  // Three seconds without a start show that the battle waits for the tutorial's end and not for a
  // time limit.
  h.StepSeconds(3);
  EXPECT_FALSE(battle.IsStartBattle);
  battleTutorial->End();
  h.Step(2);
  EXPECT_TRUE(battle.IsStartBattle);
}

TEST_F(BattleSetUp, TheAutoRespawnTutorialIsSkippedInSubjugationAndNeverWaitedForTwice) {
  // In subjugation it is not started at all.
  InGameBattle& battle = Field();
  battle.IsPlayAutoRespawnTutorial = true;
  // The last argument makes this a subjugation, where the same flag leaves the tutorial unstarted
  // and the battle goes ahead.
  battle.Init({Entry(kMelee, 1)}, false, true);
  ASSERT_TRUE(StepUntilStarted(battle));
  EXPECT_TRUE(battleTutorial->started.empty());
  // A tutorial already behind the player ends inside its start, before the battle could wait for it.
  engine::Destroy(fieldObject.get());
  h.Step();
  fieldObject = nullptr;
  field = nullptr;
  // The tutorial has to be recorded as done before Init. Its end then comes during its own start
  // call, and a battle that began waiting only afterwards would miss it.
  ClearTutorial("5");
  InGameBattle& again = Field();
  again.IsPlayAutoRespawnTutorial = true;
  again.Init({Entry(kMelee, 1)}, false, false);
  EXPECT_TRUE(StepUntilStarted(again));
}

TEST_F(BattleSetUp, StartingHidesAnOpenFade) {
  root.UISystem().OpenUI<PopupDimFadeInOut>([](PopupDimFadeInOut& fade) { fade.Init({}, false); });
  ASSERT_TRUE(h.StepUntil([&] { return root.UISystem().GetUI<PopupDimFadeInOut>() != nullptr; }));
  // The fade gets time to open fully, so that its being hidden later is the work of the battle's
  // start.
  h.StepSeconds(1);
  InGameBattle& battle = Field();
  battle.Init({Entry(kMelee, 1)}, false, false);
  ASSERT_TRUE(StepUntilStarted(battle));
  h.StepSeconds(2);
  // The popup is still found after it is hidden, so the check is on its active state and not on
  // its absence.
  EXPECT_FALSE(root.UISystem().GetUI<PopupDimFadeInOut>()->gameObject().activeSelf());
}

TEST_F(BattleSetUp, EveryMonsterOfAHiddenBattleGetsItsHiddenLook) {
  InGameBattle& battle = Field();
  battle.Init({Entry(kMelee, 3)}, true, false);
  ASSERT_TRUE(StepUntilLoaded(battle));
  // The look arrives some steps after the unit itself, so being loaded is not enough; the loop
  // waits until each monster has an effect.
  ASSERT_TRUE(h.StepUntil([&] {
    for (const auto& m : battle.liveMonsterUnit)
      if (m->effectList.empty()) return false;
    return true;
  }));
  for (const auto& m : battle.liveMonsterUnit) {
    // Exactly one effect is expected, which also catches a look applied twice.
    ASSERT_EQ(m->effectList.size(), 1u);
    EXPECT_NE(dynamic_cast<HiddenOneEffect*>(m->effectList[0].get()), nullptr);
  }
}

TEST_F(BattleSetUp, BackRowsRunToTheirColumnOfTheFrontRowAndTheFrontRowSearchesAtOnce) {
  InGameBattle& battle = Field();
  battle.Init({Entry(kMelee, 17)}, false, false);
  ASSERT_TRUE(StepUntilStarted(battle));
  ASSERT_EQ(battle.liveMonsterUnit.size(), 17u);
  engine::Transform& group = battle.monsterLG->transform();
  for (const auto& m : battle.liveMonsterUnit) {
    // The place in the formation is the sibling index. The list order can differ from it, since
    // units join the list as they load.
    const int s = m->transform().GetSiblingIndex();
    if (s < 11) {
      EXPECT_NE(m->uState, UnitBase::UnitState::StartRun) << s;
      continue;
    }
    EXPECT_EQ(m->uState, UnitBase::UnitState::StartRun) << s;
    // 17 units, 11 columns: the short row is shifted by half the missing 5, 2.5 -> 2.
    const int k = s - 11 + 2;
    // Sibling 11 therefore runs to the place of child 2, and the last one, 16, to that of child 7.
    const engine::Vector3 expected = group.GetChild(k)->position();
    EXPECT_FLOAT_EQ(m->InitTargetPos.x, expected.x) << s;
    EXPECT_FLOAT_EQ(m->InitTargetPos.y, expected.y) << s;
  }
}

// The banner is shared by the battles, so a new one can need it while it is still closing for the
// last. Three rounds in a row must each get their start.
TEST_F(BattleSetUp, ABattleRightAfterAnotherStartsThoughTheBannerWasStillHiding) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // No step follows the destruction here, unlike in the other tests, so the next battle is set
    // up in the same frame, with the banner as the last round left it.
    if (fieldObject) engine::Destroy(fieldObject.get());
    fieldObject = nullptr;
    field = nullptr;
    InGameBattle& battle = Field();
    battle.Init({Entry(kMelee, 1)}, false, false);
    ASSERT_TRUE(StepUntilStarted(battle));
  }
}

}  // namespace
