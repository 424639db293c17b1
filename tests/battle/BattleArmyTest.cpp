// Battles fought in blocks: the attack timing, figures falling with the block's hit points, the
// floating bar's texts and when each side is over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleArmy.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/BattleFixture.h"

namespace {

// Drives one monster army and one player army, each a component on its own game object. A test of
// the armies runs Init, loads units with LoadChar or SetDeckList and usually calls SetBattle,
// after which GetStat gives the numbers of the current block to change. Figures fills armyUnits by
// hand, so that CheckDeath has something to move into deathArmyUnits.
class BattleArmy : public BattleFixture {
 protected:
  BattleArmy() {
    armyObject = engine::GameObject::Create("MonsterArmy");
    army = &armyObject->AddComponent<BattleArmyMonster>();
    playerObject = engine::GameObject::Create("PlayerArmy");
    player = &playerObject->AddComponent<BattleArmyPlayer>();
  }
  // n standing figures as block `block` of the side.
  BattleArmyBase::Figures Figures(BattleArmyBase& side, size_t block, int n) {
    BattleArmyBase::Figures out;
    for (int i = 0; i < n; ++i) {
      auto f = engine::GameObject::Create("Figure_" + std::to_string(i), &side.transform());
      out.emplace_back(&f->AddComponent<engine::Animator>());
    }
    // Grows the list only when it is too short, so blocks filled earlier stay. The returned copy
    // still reaches the figures after CheckDeath has moved them.
    if (side.armyUnits.size() <= block) side.armyUnits.resize(block + 1);
    side.armyUnits[block] = out;
    return out;
  }
  static bool Shown(const engine::Ref<engine::Animator>& a) { return a->gameObject().activeSelf(); }

  engine::Ref<engine::GameObject> armyObject, playerObject;
  BattleArmyMonster* army = nullptr;
  BattleArmyPlayer* player = nullptr;
};

TEST_F(BattleArmy, AttacksComeEachTimeTheDelayIsReached) {
  struct Case {
    float delay, step;
    std::vector<bool> attacks;
  };
  // With a delay of 0 each step attacks. With a delay of 1, 0.6 falls short and 1.2 reaches it,
  // then the same pair repeats; the result is the same whether the 0.2 left over is dropped or
  // carried on.
  const Case cases[] = {
      {0, 0.016f, {true, true, true}},
      {1, 0.6f, {false, true, false, true}},
  };
  for (const Case& c : cases) {
    army->Init();
    army->LoadChar(kMelee);
    army->SetBattle();
    army->GetStat()->atkDelay = c.delay;
    std::vector<bool> got;
    for (size_t i = 0; i < c.attacks.size(); ++i) got.push_back(army->AddBattleTime(c.step));
    EXPECT_EQ(got, c.attacks) << "delay " << c.delay;
  }
}

TEST_F(BattleArmy, FiguresFallInProportionToTheBlocksHitPoints) {
  army->Init();
  army->LoadChar(kMelee);
  const auto figures = Figures(*army, 0, 20);
  army->SetBattle();
  BattleArmyBase::BattleInfo& stat = *army->GetStat();
  ASSERT_FLOAT_EQ(stat.maxHp, 2.5f);  // 2500 thousandths

  // 0.52 x 20 figures is 10.4, so 10 stay and 10 fall.
  stat.curHp = stat.maxHp * 0.52f;
  army->CheckDeath();
  ASSERT_EQ(army->armyUnits[0].size(), 10u);
  ASSERT_EQ(army->deathArmyUnits[0].size(), 10u);
  // The last first: 19 down to 10.
  EXPECT_EQ(army->deathArmyUnits[0].front().get(), figures[19].get());
  EXPECT_EQ(army->deathArmyUnits[0].back().get(), figures[10].get());
  // A fallen figure changes lists at once but stays visible for a while; after 2.1 seconds it is
  // hidden.
  EXPECT_TRUE(Shown(figures[19]));
  h.StepSeconds(2.1);
  EXPECT_FALSE(Shown(figures[19]));
  EXPECT_FALSE(Shown(figures[10]));
  EXPECT_TRUE(Shown(figures[9]));

  // A shortfall of one figure is tolerated.
  stat.curHp = stat.maxHp * 0.48f;
  // 0.48 x 20 is 9.6, below the 10 still standing, yet none falls.
  army->CheckDeath();
  EXPECT_EQ(army->armyUnits[0].size(), 10u);
}

TEST_F(BattleArmy, ARecordWithoutAMaximumKeepsItsFiguresUntilItsHitPointsAreGone) {
  player->Init();
  player->SetDeckList({kMeleeUnit, kRangedUnit});
  player->unitRealIndexDict[kMeleeUnit] = 0;
  player->CurrentUnitIdx = kMeleeUnit;
  const auto figures = Figures(*player, 0, 6);
  player->SetBattle();
  BattleArmyBase::BattleInfo& stat = *player->GetStat();
  ASSERT_EQ(stat.maxHp, 0);
  // With a maximum of 0 there is no proportion to work out, so 5 hit points keep the six figures
  // and 0 fells them together.
  stat.curHp = 5;
  player->CheckDeath();
  EXPECT_EQ(player->armyUnits[0].size(), 6u);
  stat.curHp = 0;
  player->CheckDeath();
  EXPECT_TRUE(player->armyUnits[0].empty());
  EXPECT_EQ(player->deathArmyUnits[0].size(), 6u);
}

TEST_F(BattleArmy, TheBarShowsTheAttackRaisedForMonstersAndRoundsHalfToEven) {
  auto object = h.catalog().BuildNow(std::string(InGameBattleUI::uiPath.Path), nullptr);
  ASSERT_TRUE(object);
  auto& bar = *object->GetComponent<InGameBattleUI>();
  auto stat = std::make_shared<BattleArmyBase::BattleInfo>();
  stat->maxHp = 20;
  stat->curHp = 12.5f;
  stat->atk = 10;
  // The flag marks a monster: its attack of 10 is shown as 12, while the player's below stays 10.
  // The 12.5 hit points read 12 and not 13, but the slider keeps the exact value.
  bar.Set(stat, true);
  EXPECT_EQ(bar.atkText->text(), "12");
  EXPECT_EQ(bar.hpText->text(), "12");
  EXPECT_FLOAT_EQ(bar.hpSlider->value(), 12.5f);
  bar.Set(stat, false);
  EXPECT_EQ(bar.atkText->text(), "10");
  // UpdateHP writes the hit points unrounded, unlike Set.
  bar.UpdateHP();
  EXPECT_EQ(bar.hpText->text(), "12.5");
}

TEST_F(BattleArmy, EachSideIsOverByItsOwnRule) {
  army->Init();
  army->LoadChar(kMelee);
  army->LoadChar(99999);  // no row: no block
  army->LoadChar(kTanker);
  EXPECT_EQ(army->deckList, (std::vector<int>{kMelee, kTanker}));
  ASSERT_EQ(army->armyUnits.size(), 2u);
  army->SetBattle();
  EXPECT_FALSE(army->IsBattleOver());
  // The second SetBattle moves on to the tanker, the last block, and that alone makes the
  // monsters' side over.
  army->SetBattle();
  EXPECT_TRUE(army->IsBattleOver());
  EXPECT_EQ(army->GetCurBattleUnitIdx(), kTanker);
  EXPECT_EQ(army->LastStatInfo.size(), 1u);

  // The player's side is judged here by its deck without any SetBattle: two units left is not
  // over, one is.
  player->Init();
  player->SetDeckList({kMeleeUnit, kRangedUnit});
  EXPECT_FALSE(player->IsBattleOver());
  player->SetDeckList({kMeleeUnit});
  EXPECT_TRUE(player->IsBattleOver());
}

}  // namespace
