// The tutorial's battles: a fixed army that is fielded whole, fixed heroes, and bosses that wait
// for their script instead of coming in as reserves.
#include <gtest/gtest.h>

#include "battle/InGameTutorialBattle.h"
#include "tests/support/BattleFixture.h"

namespace {

class TutorialBattle : public BattleFixture {
 protected:
  TutorialBattle() {
    Unit(9301, 3, 2000, 3000);
    Unit(9101, 1, 1500, 2000);
    Unit(9201, 2, 1000, 2500);
    fieldRoot = engine::GameObject::Create("TutorialField");
    battle = &fieldRoot->AddComponent<InGameTutorialBattle>();
    InGameBattle::BuildField(*fieldRoot, *battle);
  }
  int Fielded(int idx) const {
    int n = 0;
    for (const auto& u : battle->livePlayerUnit) n += u && u->UnitIndex == idx ? 1 : 0;
    return n;
  }
  void Fight(bool first, InGameBattle::UnitInfoList monsters) {
    battle->UserUnitCnt(first);
    battle->Init(monsters, false, true);
    ASSERT_TRUE(StepUntilLoaded(*battle));
  }

  engine::Ref<engine::GameObject> fieldRoot;
  InGameTutorialBattle* battle = nullptr;
};

TEST_F(TutorialBattle, TheWholeArmyIsFieldedInBothBattlesWithoutReserve) {
  Fight(true, {Entry(kMelee, 3)});
  EXPECT_EQ(battle->livePlayerUnit.size(), 60u);
  for (int idx : {9301, 9101, 9201}) EXPECT_EQ(Fielded(idx), 20) << idx;
  EXPECT_TRUE(battle->unitInfo.tankerPlayer.empty());
  EXPECT_TRUE(battle->unitInfo.meleePlayer.empty());
  EXPECT_TRUE(battle->unitInfo.rangedPlayer.empty());
  // The subjugation argument is ignored.
  EXPECT_FALSE(battle->subjugation);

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
  auto boss = Entry(kBoss, 2);
  auto middle = Entry(kMiddleBoss, 1);
  Fight(true, {Entry(kMelee, 100), Entry(kTanker, 1), boss, middle});
  EXPECT_FLOAT_EQ(boss->MaxHp, 90.0f);
  EXPECT_FLOAT_EQ(boss->CurHp, 90.0f);
  EXPECT_FLOAT_EQ(middle->MaxHp, 50.0f);
  EXPECT_EQ(battle->liveMonsterUnit.size(), 99u);
  // Two melee left in reserve; the bosses stay in their groups.
  EXPECT_EQ(battle->GetMonsterUnit(), kMelee);
  EXPECT_EQ(battle->GetMonsterUnit(), kMelee);
  EXPECT_EQ(battle->GetMonsterUnit(), -1);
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
  for (const auto& m : battle->liveMonsterUnit) found = found || m->HpUITF.get() == anchor;
  EXPECT_TRUE(found);
}

}  // namespace
