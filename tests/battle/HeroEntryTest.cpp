// Heroes entering a running battle: the entry checks, the spawn lists and numbers, the arrival
// effect by grade, the knock-back when it is ready, the landing and the loads that come too late.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/effects/EnergyShieldEffect.h"
#include "core/effects/RespawnEffect.h"
#include "core/effects/RespawnRareEffect.h"
#include "core/effects/RespawnUniqueEffect.h"
#include "engine/system/Random.h"
#include "engine/tween/TweenAnimation.h"
#include "tests/battle/BattleLoopFixture.h"

namespace {

// An entry goes through stages: RespawnHero checks it and takes a number at once, the arrival
// burst shows some frames later, and the hero lands after that. The tests stop at different
// stages, and waitEndBattle tells whether a pending entry still holds back the result.
class HeroEntry : public BattleLoopFixture {
 protected:
  // Each of these differs in grade or role, and those two choose the arrival and the spawn list.
  // Grade 4 has no arrival.
  static constexpr int kRare = 10303, kUnique = 10404, kOddGrade = 10505, kTank = 10606;

  HeroEntry() {
    HeroRow(kRare, 2, 2);
    HeroRow(kUnique, 3, 3);
    HeroRow(kOddGrade, 4, 1);
    HeroRow(kTank, 1, 3);
  }
  // Range is stored in thousandths, so 1500 becomes 1.5 in the battle. All these heroes share one
  // prefab, so differences between them come from grade and role and not from the model.
  void HeroRow(int idx, int grade, int role) {
    auto row = std::make_shared<Kestovar::HeroBasicData>();
    row->idx(idx);
    row->grade(grade);
    row->property_type(role);
    row->atk_range(1500);
    row->speed(1000);
    row->scale(1000);
    row->atk_speed(1000);
    row->ability_idx(-1);
    row->prefab("Hero_10101");
    row->attack_motion("Unit_Attack_Sword");
    AddRow<Kestovar::HeroBasic>(row, std::to_string(idx));
  }
  // The running field with an unreported result and an entry for each hero.
  InGameBattle& Ready(std::vector<std::pair<int, float>> heroes) {
    InGameBattle& battle = Running();
    // The handler has to be set for any entry to be accepted: RespawnHero turns heroes away once
    // OnResult is empty. It also records each result that is reported.
    battle.OnResult = [this](bool win) { results.push_back(win); };
    // Entries are appended, never replaced, so tests that call this in a loop clear heroPlayer at
    // the end of each round. The 400 is the maximum health and `hp` what the hero enters with.
    for (auto [idx, hp] : heroes)
      battle.unitInfo.heroPlayer.push_back(
          std::make_shared<InGameBattle::UnitInfo>(InGameBattle::UnitInfo{idx, 1, 400, hp}));
    return battle;
  }
  // The arrival bursts out now, of exactly that class.
  template <class T>
  std::vector<T*> Bursts() {
    std::vector<T*> out;
    // The search may also return objects of classes derived from T. Comparing the exact type drops
    // them, so AllBursts can add up the three classes without counting one twice.
    for (T* fx : engine::FindObjectsOfType<T>())
      if (typeid(*fx) == typeid(T)) out.push_back(fx);
    return out;
  }
  int AllBursts() {
    return static_cast<int>(Bursts<RespawnEffect>().size() + Bursts<RespawnRareEffect>().size() +
                            Bursts<RespawnUniqueEffect>().size());
  }
  // Waits until `n` heroes have landed, for at most 5 simulated seconds. HeroUnits is filled at
  // the landing, not when RespawnHero is called.
  bool Landed(InGameBattle& battle, size_t n = 1) {
    return h.StepUntil([&] { return battle.HeroUnits.size() >= n; }, 5);
  }
  bool Logged(const std::string& text) const {
    return std::any_of(h.logs().begin(), h.logs().end(),
                       [&](const auto& e) { return e.message.find(text) != std::string::npos; });
  }
  std::vector<bool> results;
};

TEST_F(HeroEntry, NothingEntersOnceTheResultHasFiredOrWithoutAnEntryOrARow) {
  InGameBattle& battle = Ready({{kHero, 400}, {99999, 400}});
  // One number is already taken, so an entry that is refused too late would show as a second
  // element in this list.
  battle.heroRespawnIdxs = {4};
  battle.RespawnHero(kHero2, true);  // no entry
  battle.RespawnHero(99999, true);   // an entry, no row
  EXPECT_FALSE(battle.waitEndBattle);
  EXPECT_EQ(battle.heroRespawnIdxs, std::vector<int>{4});
  // An empty handler stands for a result that has already fired. kHero has an entry and a row, so
  // nothing else is left to stop it.
  battle.OnResult = nullptr;
  battle.RespawnHero(kHero, true);
  EXPECT_FALSE(battle.waitEndBattle);
  EXPECT_EQ(battle.heroRespawnIdxs, std::vector<int>{4});
  // Long enough for a whole arrival and landing, so an entry that merely came late would be seen
  // as well.
  h.StepSeconds(1.5);
  EXPECT_EQ(AllBursts(), 0);
  EXPECT_TRUE(battle.HeroUnits.empty());
  EXPECT_TRUE(Played("effect_vorel_boom").empty());
}

TEST_F(HeroEntry, TheRoleChoosesTheSpawnListAndTheNumberModFiveThePoint) {
  struct Case {
    int hero;
    // A pointer to the member that holds the list, so each case can name the list it expects
    // before there is a battle.
    std::vector<engine::Ref<engine::Transform>> InGameBattle::*list;
  };
  const Case cases[] = {{kHero, &InGameBattle::HeroRespawnMiddleTRs},
                        {kHero2, &InGameBattle::HeroRespawnBackTRs},
                        {kTank, &InGameBattle::HeroRespawnFrontTRs}};
  OwnHero(kHero2, 400);
  for (const Case& c : cases) {
    InGameBattle& battle = Ready({{c.hero, 400}});
    // Units and numbers are emptied so that index 0 below belongs to this case.
    battle.HeroUnits.clear();
    battle.heroRespawnIdxs.clear();
    battle.RespawnHero(c.hero, false);
    ASSERT_EQ(battle.heroRespawnIdxs.size(), 1u);
    // The number is taken within RespawnHero, so it can be read before the hero lands. It may be
    // any of 0 to 14: 12 for example means point 12 % 5 = 2.
    const int number = battle.heroRespawnIdxs[0];
    engine::Transform* point = (battle.*c.list)[static_cast<size_t>(number % 5)].get();
    ASSERT_TRUE(Landed(battle)) << c.hero;
    PlayerUnit& hero = *battle.HeroUnits[0];
    EXPECT_EQ(hero.UnitIndex, c.hero);
    EXPECT_EQ(hero.transform().parent(), point) << c.hero;
    battle.unitInfo.heroPlayer.clear();
  }
}

TEST_F(HeroEntry, EntryNumbersAreUniqueUntilAllFifteenAreTakenAndThenGoOnWithoutEnd) {
  std::vector<std::pair<int, float>> many(17, {kHero, 400});
  InGameBattle& battle = Ready(many);
  // A fixed seed makes the drawn numbers the same in every run.
  engine::Random::InitState(3);
  for (int i = 0; i < 15; ++i) battle.RespawnHero(kHero, false);
  std::set<int> numbers(battle.heroRespawnIdxs.begin(), battle.heroRespawnIdxs.end());
  // Fifteen different numbers with 0 as the lowest and 14 as the highest can only be 0 to 14, each
  // once.
  EXPECT_EQ(numbers.size(), 15u);
  EXPECT_EQ(*numbers.begin(), 0);
  EXPECT_EQ(*numbers.rbegin(), 14);
  // All taken (a long subjugation run with continues): the count taken mod 15, and on.
  battle.RespawnHero(kHero, false);
  battle.RespawnHero(kHero, false);
  // With 15 taken the sixteenth entry gets 15 % 15 = 0, and with 16 taken the next gets 16 % 15 =
  // 1. From here on numbers repeat.
  EXPECT_EQ(battle.heroRespawnIdxs[15], 0);
  EXPECT_EQ(battle.heroRespawnIdxs[16], 1);
  // Numbers 0, 5 and 10 all land on point 0 of the list.
  ASSERT_TRUE(Landed(battle, 17));
  engine::Transform* point0 = battle.HeroRespawnMiddleTRs[0].get();
  int onPoint0 = 0;
  for (const auto& hero : battle.HeroUnits) onPoint0 += hero->transform().parent() == point0 ? 1 : 0;
  EXPECT_EQ(onPoint0, 4);  // 0, 5, 10 and the sixteenth entry's 0
}

TEST_F(HeroEntry, TheGradeChoosesTheArrivalAndOnlyTheSoundFlagPlaysTheBoom) {
  InGameBattle& battle = Ready({{kHero, 400}, {kRare, 400}, {kUnique, 400}});
  battle.RespawnHero(kHero, false);
  // The arrival is loaded first, so it takes a couple of frames to appear.
  h.Step(2);
  EXPECT_EQ(Bursts<RespawnEffect>().size(), 1u);
  EXPECT_TRUE(Played("effect_vorel_boom").empty());
  battle.RespawnHero(kRare, true);
  h.Step(2);
  EXPECT_EQ(Bursts<RespawnRareEffect>().size(), 1u);
  EXPECT_EQ(Played("effect_vorel_boom").size(), 1u);
  battle.RespawnHero(kUnique, false);
  h.Step(2);
  EXPECT_EQ(Bursts<RespawnUniqueEffect>().size(), 1u);
  EXPECT_EQ(Played("effect_vorel_boom").size(), 1u);
  // Still only the first hero's plain burst, so the rare and unique arrivals came instead of it
  // and not on top of it.
  EXPECT_EQ(Bursts<RespawnEffect>().size(), 1u);
}

TEST_F(HeroEntry, AGradeWithoutAnArrivalAbandonsTheEntryAndLetsDeathsDecideAgain) {
  InGameBattle& battle = Ready({{kOddGrade, 400}});
  battle.RespawnHero(kOddGrade, true);
  EXPECT_EQ(battle.heroRespawnIdxs.size(), 1u);  // the number stays taken
  // The entry gives the wait back when it is abandoned. If it stayed set, the battle could no
  // longer be decided by a death.
  EXPECT_FALSE(battle.waitEndBattle);
  h.StepSeconds(1.5);
  EXPECT_EQ(AllBursts(), 0);
  EXPECT_TRUE(battle.HeroUnits.empty());
  // A death now decides the battle at once.
  Kill(Player({0, 0, 0}));
  // The fallen unit was the only one on the player's side, so the battle is lost, and the result
  // comes within the kill without another frame.
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(HeroEntry, MonstersNearThePointAreKnockedBackWhenTheArrivalIsReadyBeforeTheHeroExists) {
  InGameBattle& battle = Ready({{kHero, 400}});
  // Only the middle list's point 0 is left, so the point is known.
  battle.HeroRespawnMiddleTRs.resize(1);
  const engine::Vector3 at = battle.HeroRespawnMiddleTRs[0]->position();
  // The distances 1, 2.9 and 3.5 lie around the reach of the knock-back, so the first two are hit
  // and the last isn't.
  MonsterUnit& near = Monster(at + engine::Vector3{1, 0, 0});
  MonsterUnit& edge = Monster(at + engine::Vector3{0, 2.9f, 0});
  MonsterUnit& far = Monster(at + engine::Vector3{3.5f, 0, 0});
  // Nearest of all, but on the hero's own side, so it must stay unharmed by the push.
  PlayerUnit& friendly = Player(at + engine::Vector3{0.5f, 0, 0});
  battle.RespawnHero(kHero, false);
  ASSERT_TRUE(h.StepUntil([&] { return near.uState == UnitBase::UnitState::KnockBack; }, 1));
  EXPECT_TRUE(battle.HeroUnits.empty());
  EXPECT_EQ(edge.uState, UnitBase::UnitState::KnockBack);
  EXPECT_NE(far.uState, UnitBase::UnitState::KnockBack);
  EXPECT_NE(friendly.uState, UnitBase::UnitState::KnockBack);
  EXPECT_FLOAT_EQ(near.abnormalDuration, 1);
  // Pushed 3 away from the point, along the line from it.
  EXPECT_NEAR(near.abnormalPos.x - near.abnormalStartPos.x, 3, 0.01);
  // The hero hasn't landed yet, so the result is still held back.
  EXPECT_TRUE(battle.waitEndBattle);
}

TEST_F(HeroEntry, TheHeroLandsWithItsEntrysHitPointsAndTheRecordsAttack) {
  struct Case {
    int hero;
    float entryHp;
    bool owned;
    float hp, atk, range;
  };
  // Entry health of 0 or -5 is raised to 1, so a hero never lands dead, while 250 is kept. An
  // owned hero lands with attack 10 and range 0, an unowned one with attack 0 and the range of its
  // table row, 1500 / 1000 = 1.5.
  for (const Case c : {Case{kHero, 250, true, 250, 10, 0}, Case{kHero, 0, true, 1, 10, 0},
                       Case{kTank, -5, false, 1, 0, 1.5f}}) {
    if (c.owned) OwnHero(c.hero, 400);
    InGameBattle& battle = Ready({{c.hero, c.entryHp}});
    battle.HeroUnits.clear();
    battle.livePlayerUnit.clear();
    battle.RespawnHero(c.hero, false);
    ASSERT_TRUE(Landed(battle));
    PlayerUnit& hero = *battle.HeroUnits[0];
    EXPECT_FLOAT_EQ(hero.hp(), c.hp) << c.hero << " " << c.entryHp;
    EXPECT_FLOAT_EQ(hero.maxHp(), 400);
    EXPECT_FLOAT_EQ(hero.atk, c.atk);
    EXPECT_FLOAT_EQ(hero.range, c.range);
    EXPECT_EQ(hero.uType, UnitBase::UnitType::Player);
    EXPECT_EQ(battle.livePlayerUnit.back().get(), &hero);
    EXPECT_FALSE(battle.waitEndBattle);
    battle.unitInfo.heroPlayer.clear();
    // Forgets the owned heroes, so the last case really has no record to draw on.
    stage().HeroState.clear();
  }
}

TEST_F(HeroEntry, TheLandingHoldsTheResultSearchesAfterAFifthShakesTheCameraAndShieldsTheHero) {
  LoadVillage();
  auto tweenObject = engine::GameObject::Create("Shake");
  auto& shake = tweenObject->AddComponent<engine::tween::TweenAnimation>();
  // The tween must not start by itself, or its onPlay would be counted without any landing.
  shake.autoPlay = false;
  shake.duration = 5;
  shake.autoKill = false;
  village->cameraTween = &shake;
  int shakes = 0;
  shake.onPlay.AddListener([&] { ++shakes; });

  InGameBattle& battle = Ready({{kHero, 400}});
  battle.HeroRespawnMiddleTRs.resize(1);
  // At 6 the monster is beyond the knock-back but can still be found as a target, so an empty
  // target below means that the hero hasn't searched yet.
  Monster(battle.HeroRespawnMiddleTRs[0]->position() + engine::Vector3{6, 0, 0});
  battle.RespawnHero(kHero, false);
  // Set by the call itself and not by the arrival, so a death in the very next frame can't end the
  // battle under the hero.
  EXPECT_TRUE(battle.waitEndBattle);
  ASSERT_TRUE(Landed(battle));
  EXPECT_FALSE(battle.waitEndBattle);
  PlayerUnit& hero = *battle.HeroUnits[0];
  EXPECT_GE(shakes, 1);
  EXPECT_FALSE(hero.target);
  // 0.1 s after the landing is before the search, 0.3 s is after it.
  h.StepSeconds(0.1);
  EXPECT_FALSE(hero.target);
  h.StepSeconds(0.2);
  EXPECT_TRUE(hero.target);
  std::vector<EnergyShieldEffect*> shields = engine::FindObjectsOfType<EnergyShieldEffect>();
  ASSERT_EQ(shields.size(), 1u);
  EXPECT_EQ(shields[0]->FollowTrans.get(), &hero.transform());
  EXPECT_TRUE(shields[0]->autoRemove);
  EXPECT_FLOAT_EQ(shields[0]->targetTime, 1);
  // 1.5 s since the landing by now, more than the shield's second, so it has removed itself.
  h.StepSeconds(1.2);
  EXPECT_TRUE(engine::FindObjectsOfType<EnergyShieldEffect>().empty());
}

TEST_F(HeroEntry, AHeroThatLoadsAfterTheBattleStoppedIsReleasedAndClearsTheWait) {
  InGameBattle& battle = Ready({{kHero, 400}});
  battle.RespawnHero(kHero, false);
  // Stopped between the landing moment and the load.
  ASSERT_TRUE(h.StepUntil([&] { return AllBursts() == 1; }, 1));
  // Only the flag is changed, so the entry goes on loading and has to notice for itself that it is
  // too late.
  battle.IsStartBattle = false;
  h.StepSeconds(1.5);
  EXPECT_TRUE(battle.HeroUnits.empty());
  EXPECT_TRUE(battle.livePlayerUnit.empty());
  EXPECT_FALSE(battle.waitEndBattle);
  // The hero that was loaded must not stay behind as a child of some spawn point.
  for (const auto& point : battle.HeroRespawnMiddleTRs) EXPECT_EQ(point->childCount(), 0);
}

TEST_F(HeroEntry, ShortSpawnListsFallBackToTheirLastPointOrThePlayerRespawnPoint) {
  InGameBattle& battle = Ready({{kHero, 400}, {kHero2, 400}});
  OwnHero(kHero2, 400);
  battle.HeroRespawnMiddleTRs.resize(1);
  // With every number but 4 taken, the draw is certain: 4 asks for point 4, the list has only
  // point 0, and that last one is used.
  battle.heroRespawnIdxs = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};  // only 4 is free
  battle.RespawnHero(kHero, false);
  // An empty list has no last point to fall back on, so whatever the number, the hero goes to
  // PlayerRespawnTR.
  battle.HeroRespawnBackTRs.clear();
  battle.RespawnHero(kHero2, false);
  ASSERT_TRUE(Landed(battle, 2));
  std::set<engine::Transform*> parents;
  for (const auto& hero : battle.HeroUnits) parents.insert(hero->transform().parent());
  EXPECT_EQ(parents, (std::set<engine::Transform*>{battle.HeroRespawnMiddleTRs[0].get(),
                                                   battle.PlayerRespawnTR.get()}));
  EXPECT_TRUE(Logged("hero spawn point 4"));
  EXPECT_TRUE(Logged("no hero spawn points"));
}

TEST_F(HeroEntry, AnEntryInFlightWhenTheFieldGoesDoesNothing) {
  InGameBattle& battle = Ready({{kHero, 400}});
  battle.RespawnHero(kHero, true);
  h.Step();
  // The field goes a frame after the entry began, while its work is still pending. What arrives
  // later finds no battle and must not leave a hero behind.
  engine::Destroy(fieldObject.get());
  field = nullptr;
  h.StepSeconds(1.5);
  EXPECT_TRUE(engine::FindObjectsOfType<PlayerUnit>().empty());
}

}  // namespace

namespace {

TEST_F(HeroEntry, AnEntryOfAnEndedBattleNeverJoinsTheNextOne) {
  InGameBattle& battle = Ready({{kHero, 400}});
  battle.RespawnHero(kHero, false);
  h.Step();
  battle.EndBattle(false);
  // The flag is true again when the old entry gets ready, so looking at it alone wouldn't reveal
  // that the entry is stale. It has to be tied to the battle it was made in.
  battle.IsStartBattle = true;  // the next battle runs already
  h.StepSeconds(1.5);
  EXPECT_TRUE(battle.HeroUnits.empty());
  EXPECT_TRUE(battle.livePlayerUnit.empty());
  EXPECT_FALSE(battle.waitEndBattle);
  EXPECT_TRUE(engine::FindObjectsOfType<PlayerUnit>().empty());
}

}  // namespace
