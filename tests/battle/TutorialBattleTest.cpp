// The tutorial's battles: a fixed army that is fielded whole, fixed heroes, and bosses that wait
// for their script instead of coming in as reserves.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/InGameTutorial.h"
#include "battle/InGameTutorialBattle.h"
#include "battle_screens/PageTutorialBattle.h"
#include "data/tables/BattleStage.h"
#include "engine/tween/TweenAnimation.h"
#include "tests/support/BattleFixture.h"
#include "village/InGameSystem.h"

namespace {

// Keeps each music request with its flag, in the order of the calls, so a test can compare the
// whole list or only the latest track.
class RecordingBgm : public RecordingSound {
 public:
  void PlayBGM(const std::string& key, bool recovery) override { bgm.emplace_back(key, recovery); }
  std::vector<std::pair<std::string, bool>> bgm;
};

// The battle built by hand in the constructor is not the one EnterTutorial starts. Tests that call
// Fight look at the battle member; tests that call EnterTutorial must look at mode.TutorialBattle
// instead.
class TutorialBattle : public BattleFixture {
 protected:
  TutorialBattle() {
    // The music member is declared further down but has its own initializer, which runs before
    // this body, so the recorder already exists here.
    Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::SetInstance(music);
    // The army tests count exactly these three ids: 20 of each make the 60 of the first battle, 30
    // of each the 90 of the second.
    Unit(9301, 3, 2000, 3000);
    Unit(9101, 1, 1500, 2000);
    Unit(9201, 2, 1000, 2500);
    fieldRoot = engine::GameObject::Create("TutorialField");
    battle = &fieldRoot->AddComponent<InGameTutorialBattle>();
    InGameBattle::BuildField(*fieldRoot, *battle);
    auto point = engine::GameObject::Create("BossRespawnPoint", &fieldRoot->transform());
    point->transform().localPosition({3, 0, 0});
    battle->BossRespawnPoint = &point->transform();
  }
  // Counts in the hand-built battle only, and passes over empty slots in the live list.
  int Fielded(int idx) const {
    int n = 0;
    for (const auto& u : battle->livePlayerUnit) n += u && u->UnitIndex == idx ? 1 : 0;
    return n;
  }
  // UserUnitCnt comes before Init because it settles the size of the army that is then fielded:
  // true gives 60 units, false gives 90. A failed ASSERT here leaves only this helper, not the
  // calling test.
  void Fight(bool first, InGameBattle::UnitInfoList monsters) {
    battle->UserUnitCnt(first);
    battle->Init(monsters, false, true);
    ASSERT_TRUE(StepUntilLoaded(*battle));
  }

  // The two lists run in parallel: {kMelee, kRanged} with {4, 2} puts four melee and two ranged
  // monsters on the field. Rows have to be added before EnterTutorial, which starts the battle
  // that uses them.
  void StageRow(int num, std::vector<int> monsters, std::vector<int> counts) {
    auto row = std::make_shared<Kestovar::BattleStageData>();
    row->stage_num(num);
    row->stage_sub(-1);
    row->monster_idx(std::move(monsters));
    row->appear_value(std::move(counts));
    AddRow<Kestovar::BattleStage>(row, std::to_string(num), "-1");
  }
  // The tutorial game type with its first battle started.
  InGameTutorial& EnterTutorial() {
    // Waits in two stages, as the mode has to exist before its battle can be asked whether it
    // started. The checks are EXPECT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    root.ChangeGameType(GameType::Tutorial);
    EXPECT_TRUE(h.StepUntil([&] { return root.InGameSystem().GetInGame<InGameTutorial>() != nullptr; }, 5));
    InGameTutorial& mode = *root.InGameSystem().GetInGame<InGameTutorial>();
    EXPECT_TRUE(h.StepUntil([&] { return mode.TutorialBattle->IsStartBattle; }, 10));
    return mode;
  }
  // Chapters count from 1 and the array from 0, so chapter 11 is looked up at index 10.
  static bool ChapterShown(InGameBattle& b, int chapter) {
    return b.chapterBgObjArr[static_cast<size_t>(chapter - 1)]->gameObject().activeSelf();
  }

  std::shared_ptr<RecordingBgm> music = std::make_shared<RecordingBgm>();
  engine::Ref<engine::GameObject> fieldRoot;
  // Not owned here: the component belongs to the object held by fieldRoot.
  InGameTutorialBattle* battle = nullptr;
};

TEST_F(TutorialBattle, TheWholeArmyIsFieldedInBothBattlesWithoutReserve) {
  Fight(true, {Entry(kMelee, 3)});
  EXPECT_EQ(battle->livePlayerUnit.size(), 60u);
  for (int idx : {9301, 9101, 9201}) EXPECT_EQ(Fielded(idx), 20) << idx;
  // Empty reserve lists show that the count above is the entire army and not just the part that
  // found room.
  EXPECT_TRUE(battle->unitInfo.tankerPlayer.empty());
  EXPECT_TRUE(battle->unitInfo.meleePlayer.empty());
  EXPECT_TRUE(battle->unitInfo.rangedPlayer.empty());
  // The subjugation argument is ignored.
  EXPECT_FALSE(battle->subjugation);

  // The same battle object is used again. The 90 units below, rather than 60 + 90 = 150, show that
  // the first army is gone before the second comes in.
  battle->EndBattle(false);
  Fight(false, {Entry(kMelee, 3)});
  EXPECT_EQ(battle->livePlayerUnit.size(), 90u);
  for (int idx : {9301, 9101, 9201}) EXPECT_EQ(Fielded(idx), 30) << idx;
}

TEST_F(TutorialBattle, HeroesAreTheFixedFiveAtTheFixedHitPoints) {
  Fight(true, {Entry(kMelee, 1)});
  ASSERT_EQ(battle->unitInfo.heroPlayer.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(battle->unitInfo.heroPlayer[i]->Idx, battle->HeroList()[i]);
    EXPECT_FLOAT_EQ(battle->unitInfo.heroPlayer[i]->MaxHp, 8012);
    EXPECT_FLOAT_EQ(battle->unitInfo.heroPlayer[i]->CurHp, 8012);
  }
}

TEST_F(TutorialBattle, BossesWaitWithTheirHitPointsAndNeverComeInAsReserves) {
  // The two boss entries are held in variables because the battle writes their hit points into
  // them, which are read back after the start.
  auto boss = Entry(kBoss, 2);
  auto middle = Entry(kMiddleBoss, 1);
  // The melee and tanker entries add up to 101 monsters for 99 places on the field, so two stay
  // behind as reserves.
  Fight(true, {Entry(kMelee, 100), Entry(kTanker, 1), boss, middle});
  EXPECT_FLOAT_EQ(boss->MaxHp, 90.0f);
  EXPECT_FLOAT_EQ(boss->CurHp, 90.0f);
  EXPECT_FLOAT_EQ(middle->MaxHp, 50.0f);
  EXPECT_EQ(battle->liveMonsterUnit.size(), 99u);
  // Two melee left in reserve; the bosses stay in their groups.
  EXPECT_EQ(battle->GetMonsterUnit(), kMelee);
  EXPECT_EQ(battle->GetMonsterUnit(), kMelee);
  // -1 means that no reserve is left, although two bosses and a middle boss are still waiting.
  EXPECT_EQ(battle->GetMonsterUnit(), -1);
  // The lists hold groups, not heads: the boss entry with a count of 2 is one element.
  EXPECT_EQ(battle->unitInfo.BossMonster.size(), 1u);
  EXPECT_EQ(battle->unitInfo.middleBossMonster.size(), 1u);
}

TEST_F(TutorialBattle, ARandomLiveUnitsBarAnchorOrNoneForAnEmptySide) {
  EXPECT_EQ(battle->GetRandomLiveUnitTF(true), nullptr);
  EXPECT_EQ(battle->GetRandomLiveUnitTF(false), nullptr);
  Fight(true, {Entry(kMelee, 2)});
  engine::Transform* anchor = battle->GetRandomLiveUnitTF(true);
  ASSERT_NE(anchor, nullptr);
  bool found = false;
  // The pick is random, so the anchor is looked for among all live monsters instead of being
  // compared with a particular one.
  for (const auto& m : battle->liveMonsterUnit) found = found || m->HpUITF.get() == anchor;
  EXPECT_TRUE(found);
}

TEST_F(TutorialBattle, TheTutorialGameTypeLoadsItsSceneAndFightsTheFirstStageToItsResult) {
  StageRow(10001, {kMelee, kRanged}, {4, 2});
  InGameTutorial& mode = EnterTutorial();
  InGameTutorialBattle& tutorial = *mode.TutorialBattle;
  EXPECT_EQ(tutorial.livePlayerUnit.size(), 60u);
  EXPECT_EQ(tutorial.liveMonsterUnit.size(), 6u);
  EXPECT_EQ(music->bgm, (std::vector<std::pair<std::string, bool>>{{"bgm_vorel_main", true}}));
  EXPECT_TRUE(ChapterShown(tutorial, 11));
  auto* page = root.UISystem().GetUI<PageTutorialBattle>();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->stageNum, 10001);

  int results = 0;
  bool won = false;
  tutorial.OnResult = [&](bool win) {
    ++results;
    won = win;
  };
  // The pointers are copied first so that the killing loop does not depend on the live list
  // staying unchanged while its units die.
  std::vector<MonsterUnit*> monsters;
  for (const auto& m : tutorial.liveMonsterUnit) monsters.push_back(m.get());
  for (MonsterUnit* m : monsters) {
    m->hp(0);
    m->ChangeState(UnitBase::UnitState::Death, true);
  }
  ASSERT_TRUE(h.StepUntil([&] { return results > 0; }, 5));
  EXPECT_TRUE(won);
  // Nothing of the tutorial's battle reaches the player's army.
  EXPECT_EQ(stage().UnitList.Count(), 0);
}

TEST_F(TutorialBattle, TheNextGameFieldsTheSecondStageOnTheSamePageWithTheBossMusic) {
  StageRow(10001, {kMelee}, {2});
  StageRow(10002, {kTanker, kBoss}, {3, 1});
  InGameTutorial& mode = EnterTutorial();
  InGameTutorialBattle& tutorial = *mode.TutorialBattle;
  // The first battle takes its entries' counts down; the second gets them back whole.
  mode.PlayNextGame();
  EXPECT_EQ(music->bgm.back(), (std::pair<std::string, bool>{"bgm_boss", true}));
  // IsStartBattle was already true for the first battle, so the count of 90 is what tells the
  // second one apart from it.
  ASSERT_TRUE(
      h.StepUntil([&] { return tutorial.IsStartBattle && tutorial.livePlayerUnit.size() == 90u; }, 10));
  // Fielded cannot be used here, since it reads the hand-built battle and not the one of the game
  // mode.
  for (int idx : {9301, 9101, 9201}) {
    int n = 0;
    for (const auto& u : tutorial.livePlayerUnit) n += u && u->UnitIndex == idx ? 1 : 0;
    EXPECT_EQ(n, 30) << idx;
  }
  // Only the three tankers are on the field; the boss from the same row stays behind in its group.
  EXPECT_EQ(tutorial.liveMonsterUnit.size(), 3u);
  EXPECT_EQ(tutorial.unitInfo.BossMonster.size(), 1u);
  EXPECT_TRUE(ChapterShown(tutorial, 14));
  EXPECT_FALSE(ChapterShown(tutorial, 11));
  EXPECT_EQ(root.UISystem().GetUI<PageTutorialBattle>()->stageNum, 10002);
}

TEST_F(TutorialBattle, TheNextGameWithoutTheOpenPageOnlyEndsTheBattleAndChangesTheMusic) {
  StageRow(10001, {kMelee}, {2});
  InGameTutorial& mode = EnterTutorial();
  // The page is let go (as when the screens are unloaded).
  root.UISystem().UnLoadUIAll();
  h.Step(3);
  ASSERT_EQ(root.UISystem().GetUI<PageTutorialBattle>(), nullptr);
  mode.PlayNextGame();
  EXPECT_EQ(music->bgm.back().first, "bgm_boss");
  // The music has changed at once, while the units are given a few frames to disappear.
  h.Step(5);
  EXPECT_TRUE(mode.TutorialBattle->livePlayerUnit.empty());
  EXPECT_TRUE(mode.TutorialBattle->liveMonsterUnit.empty());
}

TEST_F(TutorialBattle, HeroesLandWithTheFixedAttackAndAtLeastOneHitPointAndShakeTheCamera) {
  for (int idx : {10603, 10203}) Hero(idx, 1, "Hero_10101", 0);
  StageRow(10001, {kMelee}, {50});
  InGameTutorial& mode = EnterTutorial();
  InGameTutorialBattle& tutorial = *mode.TutorialBattle;
  tutorial.OnResult = [](bool) {};
  tutorial.unitInfo.heroPlayer[0]->CurHp = 0;
  // Taken before any landing, so that the playing tween at the end can be put down to the heroes.
  ASSERT_FALSE(mode.cameraTween->tween().IsPlaying());
  tutorial.RespawnHero(10603, false);
  tutorial.RespawnHero(10203, false);
  ASSERT_TRUE(h.StepUntil([&] { return tutorial.HeroUnits.size() == 2; }, 5));
  PlayerUnit& first = *tutorial.HeroUnits[0];
  PlayerUnit& second = *tutorial.HeroUnits[1];
  EXPECT_FLOAT_EQ(first.atk, 1402);
  EXPECT_FLOAT_EQ(second.atk, 1402);
  // The two heroes may land in either order, so they are told apart by id. The one whose CurHp was
  // set to 0 enters with no more than 1 hit point but keeps the full maximum of 8012.
  const PlayerUnit& zero = first.UnitIndex == 10603 ? first : second;
  const PlayerUnit& whole = first.UnitIndex == 10603 ? second : first;
  EXPECT_FLOAT_EQ(zero.maxHp(), 8012);
  EXPECT_LE(zero.hp(), 1);
  EXPECT_FLOAT_EQ(whole.maxHp(), 8012);
  EXPECT_TRUE(mode.cameraTween->tween().IsPlaying());
  // Nothing of it reaches the player's records.
  EXPECT_EQ(stage().GetHero(10603), nullptr);
}

TEST_F(TutorialBattle, TheBossScriptCallsAtMostFiveAndStopsTakingGroupsAtThree) {
  struct Case {
    std::vector<int> bosses, middles;  // counts, first to last
    std::vector<int> bossesLeft, middlesLeft;
  };
  // With 7 bosses, five are called and 2 remain. With groups of 1 and 1, only two are called so
  // far, so the middle group of 4 is opened too and gives three more, leaving 1. With 3 bosses the
  // limit for opening another group is reached, so the middle boss stays.
  const Case cases[] = {
      {{7}, {}, {2}, {}},
      {{1, 1}, {4}, {}, {1}},
      {{3}, {1}, {}, {1}},
  };
  for (const Case& c : cases) {
    battle->unitInfo = {};
    for (int n : c.bosses) battle->unitInfo.BossMonster.push_back(Entry(kBoss, n));
    for (int n : c.middles) battle->unitInfo.middleBossMonster.push_back(Entry(kMiddleBoss, n));
    battle->OnResult = [](bool) {};
    // No frame is stepped afterwards: the counts go down during the call itself, before any boss
    // lands. A group that is used up leaves its list instead of staying with a count of 0.
    battle->RespawnBoss();
    std::vector<int> bossesLeft, middlesLeft;
    for (const auto& e : battle->unitInfo.BossMonster) bossesLeft.push_back(e->Cnt);
    for (const auto& e : battle->unitInfo.middleBossMonster) middlesLeft.push_back(e->Cnt);
    EXPECT_EQ(bossesLeft, c.bossesLeft);
    EXPECT_EQ(middlesLeft, c.middlesLeft);
  }
}

TEST_F(TutorialBattle, TheBossesLandAtTheirPointAfterABlastThatThrowsThePlayersUnitsBack) {
  // The tutorial's start shows no bosses of its own.
  root.CurGameType = GameType::Tutorial;
  Fight(false, {Entry(kMelee, 1), Entry(kBoss, 3), Entry(kMiddleBoss, 1)});
  ASSERT_TRUE(StepUntilStarted(*battle));
  battle->OnResult = [](bool) {};
  const engine::Vector3 point = battle->BossRespawnPoint->position();
  PlayerUnit& nearUnit = *battle->livePlayerUnit[0];
  PlayerUnit& farUnit = *battle->livePlayerUnit[1];
  // One unit stands 2 from the landing point and the other 10, so the reach of the blast has to
  // lie between them.
  nearUnit.transform().position(point + engine::Vector3{2, 0, 0});
  farUnit.transform().position(point + engine::Vector3{10, 0, 0});
  // The units were moved by hand, so the battle's position tree is brought up to date before the
  // blast.
  battle->UpdatePlayerTreePosition();
  auto bosses = [&] {
    std::vector<MonsterUnit*> out;
    for (const auto& m : battle->liveMonsterUnit)
      if (m && m->UnitIndex == kBoss) out.push_back(m.get());
    return out;
  };
  battle->RespawnBoss();
  bool thrown = false;
  ASSERT_TRUE(h.StepUntil(
      [&] {
        // The knock-back passes, so it is remembered from whichever step shows it. The far unit is
        // checked at every step for the same reason.
        thrown = thrown || nearUnit.uState == UnitBase::UnitState::KnockBack;
        EXPECT_NE(farUnit.uState, UnitBase::UnitState::KnockBack);
        return bosses().size() == 3;
      },
      5));
  // One blast serves all three bosses.
  EXPECT_EQ(std::count(music->played.begin(), music->played.end(), "effect_vorel_boom"), 1);
  EXPECT_TRUE(thrown);
  for (MonsterUnit* b : bosses()) {
    MonsterUnit& boss = *b;
    EXPECT_FLOAT_EQ(boss.maxHp(), 90.0f);
    EXPECT_EQ(battle->BossUnitIdxs.at(boss.UniqueIdx), kBoss);
  }
  EXPECT_EQ(battle->unitInfo.middleBossMonster.size(), 1u);

  // After the result nothing comes.
  battle->OnResult = nullptr;
  // Without a result handler the call does nothing. The three seconds that follow leave time for a
  // delayed landing to show up.
  battle->RespawnBoss();
  h.StepSeconds(3);
  EXPECT_EQ(bosses().size(), 3u);
  EXPECT_EQ(battle->unitInfo.middleBossMonster.size(), 1u);
}

}  // namespace
