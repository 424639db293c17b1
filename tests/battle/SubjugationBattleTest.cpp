// A subjugation run's battle buffs and heroes: the buffs on the field at the start, on each unit
// that arrives later and on landing heroes, and the slotted heroes sent in at the start.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/tables/SubjugationBuff.h"
#include "tests/battle/BattleLoopFixture.h"
#include "village/InGameBarracksSubjugationEnd.h"

namespace {

// Notes the heroes sent in instead of sending them.
class SendingBattle : public InGameBattle {
 public:
  void RespawnHero(int heroIdx, bool sound) override { sent.emplace_back(heroIdx, sound); }
  std::vector<std::pair<int, bool>> sent;
};

class SubjugationBattle : public BattleLoopFixture {
 protected:
  static constexpr int kRare = 10303;
  // Buff rows: melee attack 20, all-units attack 10, tanker hit points 50, rare-hero attack 30,
  // every-hero hit points 40, a hero count row (applied outside the battle).
  static constexpr int kMeleeAtk = 1, kAllAtk = 2, kTankerHp = 3, kRareAtk = 4, kHeroHp = 5, kHeroCount = 6;

  SubjugationBattle() {
    Buff(kMeleeAtk, 1, 1, 1, 20);
    Buff(kAllAtk, 1, -999, 1, 10);
    Buff(kTankerHp, 1, 3, 2, 50);
    Buff(kRareAtk, 2, 5, 1, 30);
    Buff(kHeroHp, 2, -999, 2, 40);
    Buff(kHeroCount, 2, -999, 4, 1);
    auto row = std::make_shared<Kestovar::HeroBasicData>();
    row->idx(kRare);
    row->grade(2);
    row->property_type(1);
    row->prefab("Hero_10101");
    AddRow<Kestovar::HeroBasic>(row, std::to_string(kRare));
  }
  void Buff(int idx, int character, int property, int type, int value) {
    auto row = std::make_shared<Kestovar::SubjugationBuffData>();
    row->idx(idx);
    row->character_type(character);
    row->property_type(property);
    row->buff_type(type);
    row->buff_value(value);
    AddRow<Kestovar::SubjugationBuff>(row, std::to_string(idx));
  }
  SubjugationData& subj() { return *mode().Subjugation(); }
  InGameBattle& Subjugation(std::vector<int> buffs) {
    InGameBattle& battle = Running();
    battle.subjugation = true;
    subj().BuffIdxs = std::move(buffs);
    return battle;
  }
  static const UnitBase::BuffInfo* Carried(const UnitBase& unit, int row) {
    for (const auto& b : unit.buffInfo)
      if (b.hostIdx == row + 1000000) return &b;
    return nullptr;
  }
  static bool Falls(InGameBattle& battle, UnitBase& unit) {
    unit.hp(0);
    unit.uState = UnitBase::UnitState::Death;
    return battle.AddDeathUnit(unit.uType, &unit);
  }
  static int CountOf(const UnitBase& unit, int row) {
    int n = 0;
    for (const auto& b : unit.buffInfo) n += b.hostIdx == row + 1000000 ? 1 : 0;
    return n;
  }
};

TEST_F(SubjugationBattle, TheStartBuffsAddUpPerRoleAndARowPickedTwiceIsCarriedOnce) {
  InGameBattle& battle = Subjugation({kMeleeAtk, kAllAtk, kMeleeAtk, kTankerHp, kRareAtk, kHeroHp, 999});
  PlayerUnit& melee = Player({0, 0, 0}, 10, 10, kMeleeUnit);
  PlayerUnit& ranged = Player({1, 0, 0}, 10, 10, kRangedUnit);
  PlayerUnit& tanker = Player({2, 0, 0}, 10, 10, kTankerA);
  PlayerUnit& hero = Player({3, 0, 0}, 10, 10, kHero);
  battle.HeroUnits.emplace_back(&hero);
  battle.ApplyBuff();
  EXPECT_FLOAT_EQ(melee.GetBuffStat(UnitBase::AddStatType::atk), 1.3f);
  EXPECT_FLOAT_EQ(ranged.GetBuffStat(UnitBase::AddStatType::atk), 1.1f);
  EXPECT_EQ(CountOf(melee, kMeleeAtk), 1);
  EXPECT_FLOAT_EQ(tanker.GetBuffStat(UnitBase::AddStatType::hp), 1.5f);
  EXPECT_FLOAT_EQ(tanker.hp(), 15);
  // An all-units row reaches the hero on the field too; hero rows wait for the landing.
  EXPECT_EQ(Carried(hero, kRareAtk), nullptr);
  EXPECT_EQ(Carried(hero, kHeroHp), nullptr);
  EXPECT_NE(Carried(hero, kAllAtk), nullptr);

  const UnitBase::BuffInfo* atk = Carried(melee, kMeleeAtk);
  ASSERT_NE(atk, nullptr);
  EXPECT_EQ(atk->type, UnitBase::AddStatType::atk);
  EXPECT_EQ(atk->AType, UnitBase::AbilityType::BuffAtk);
  EXPECT_FLOAT_EQ(atk->duration, 9999);
  EXPECT_FLOAT_EQ(atk->value, 20);
  EXPECT_EQ(atk->tickCnt, 0);
  EXPECT_GT(atk->startTime, 0);
  const UnitBase::BuffInfo* hp = Carried(tanker, kTankerHp);
  ASSERT_NE(hp, nullptr);
  EXPECT_EQ(hp->type, UnitBase::AddStatType::hp);
  EXPECT_EQ(hp->AType, UnitBase::AbilityType::BuffHp);
}

TEST_F(SubjugationBattle, AnArrivingUnitGetsTheRowsThatFitItsKindOnly) {
  struct Case {
    const char* name;
    int unit;
    bool subjugation;
    std::vector<int> carried;
  };
  const Case cases[] = {
      {"melee unit", kMeleeUnit, true, {kMeleeAtk, kAllAtk}},
      {"tanker", kTankerB, true, {kAllAtk, kTankerHp}},
      {"grade-1 hero", kHero, true, {kHeroHp}},
      {"grade-2 hero", kRare, true, {kRareAtk, kHeroHp}},
      {"unit without a row", 9999, true, {}},
      {"stage battle", kMeleeUnit, false, {}},
  };
  for (const Case& c : cases) {
    InGameBattle& battle = Subjugation({kMeleeAtk, kAllAtk, kTankerHp, kRareAtk, kHeroHp, kHeroCount, 999});
    battle.subjugation = c.subjugation;
    PlayerUnit& unit = Player({0, 0, 0}, 10, 10, c.unit);
    unit.buffInfo.clear();
    battle.CheckBuff(&unit);
    std::vector<int> carried;
    for (const auto& b : unit.buffInfo) carried.push_back(b.hostIdx - 1000000);
    EXPECT_EQ(carried, c.carried) << c.name;
  }
}

TEST_F(SubjugationBattle, ReservesAndReusedBodiesGetTheirBuffsOnArrival) {
  InGameBattle& battle = Subjugation({kMeleeAtk, kAllAtk});
  PlayerUnit& first = Player({0, 0, 0}, 10, 10, kMeleeUnit);
  Player({1, 0, 0}, 10, 10, kRangedUnit);
  battle.unitInfo.meleePlayer.push_back(Entry(kMeleeUnit, 1));
  battle.unitInfo.rangedPlayer.push_back(Entry(kRangedUnit, 1));
  // The next reserve is of its own kind: the fallen unit itself comes back.
  first.buffInfo.clear();
  EXPECT_TRUE(Falls(battle, first));
  EXPECT_FLOAT_EQ(first.GetBuffStat(UnitBase::AddStatType::atk), 1.3f);
  // The next is a ranged unit that has to load.
  EXPECT_FALSE(Falls(battle, first));
  const size_t before = battle.livePlayerUnit.size();
  ASSERT_TRUE(h.StepUntil([&] { return battle.livePlayerUnit.size() > before; }, 3));
  PlayerUnit& arrived = *battle.livePlayerUnit.back();
  EXPECT_EQ(arrived.UnitIndex, kRangedUnit);
  EXPECT_FLOAT_EQ(arrived.GetBuffStat(UnitBase::AddStatType::atk), 1.1f);
}

TEST_F(SubjugationBattle, ALandingHeroGetsTheHeroRowsOfItsGrade) {
  InGameBattle& battle = Subjugation({kRareAtk, kHeroHp});
  battle.OnResult = [](bool) {};
  battle.unitInfo.heroPlayer = {Entry(kHero, 1), Entry(kRare, 1)};
  for (auto& e : battle.unitInfo.heroPlayer) e->CurHp = e->MaxHp = 100;
  battle.RespawnHero(kHero, false);
  battle.RespawnHero(kRare, false);
  ASSERT_TRUE(h.StepUntil([&] { return battle.HeroUnits.size() == 2; }, 5));
  for (const auto& hero : battle.HeroUnits) {
    EXPECT_NE(Carried(*hero, kHeroHp), nullptr) << hero->UnitIndex;
    EXPECT_EQ(Carried(*hero, kRareAtk) != nullptr, hero->UnitIndex == kRare) << hero->UnitIndex;
  }
}

TEST_F(SubjugationBattle, TheSlottedHeroesWithHitPointsAreSentInWithOneBoom) {
  fieldObject = engine::GameObject::Create("BattleField");
  auto& battle = fieldObject->AddComponent<SendingBattle>();
  InGameBattle::BuildField(*fieldObject, battle);
  field = &battle;
  battle.subjugation = true;
  // 402.5 stored: a new entry takes the record's hp without the Hp skill bonus (402, not 432).
  OwnHero(kHero, 402.5f);
  for (int i = 0; i < 5; ++i) subj().HeroSlot.Set(i, std::vector<int>{kHero, -1, kRare, kHero2, 10909}[i]);
  subj().HeroHp = {120, -1, 0, 50, 7};
  battle.unitInfo.heroPlayer = {Entry(kRare, 1), Entry(kHero2, 1)};
  battle.unitInfo.heroPlayer[0]->CurHp = 0.5f;  // fallen in this run: stays out
  battle.unitInfo.heroPlayer[1]->CurHp = 1;
  battle.CreateSubjugationHero();
  EXPECT_EQ(battle.sent,
            (std::vector<std::pair<int, bool>>{{kHero, false}, {kHero2, false}, {10909, false}}));
  EXPECT_EQ(Played("effect_vorel_boom").size(), 1u);
  ASSERT_EQ(battle.unitInfo.heroPlayer.size(), 4u);
  EXPECT_EQ(battle.unitInfo.heroPlayer[2]->Idx, kHero);
  EXPECT_FLOAT_EQ(battle.unitInfo.heroPlayer[2]->CurHp, 120);
  EXPECT_FLOAT_EQ(battle.unitInfo.heroPlayer[2]->MaxHp, 402);
  // A hero the player has no record of carries 0 and 0 (and enters with 1).
  EXPECT_EQ(battle.unitInfo.heroPlayer[3]->Idx, 10909);
  EXPECT_FLOAT_EQ(battle.unitInfo.heroPlayer[3]->CurHp, 0);
  EXPECT_FLOAT_EQ(battle.unitInfo.heroPlayer[3]->MaxHp, 0);

  // None to send, or no subjugation: no boom.
  battle.sent.clear();
  sound->played.clear();
  for (int i = 0; i < 5; ++i) subj().HeroSlot.Set(i, -1);
  battle.CreateSubjugationHero();
  subj().HeroSlot.Set(0, kHero2);
  battle.subjugation = false;
  battle.CreateSubjugationHero();
  EXPECT_TRUE(battle.sent.empty());
  EXPECT_TRUE(Played("effect_vorel_boom").empty());
}

}  // namespace

namespace {

// The whole road through direct calls: a subjugation battle set up from the run's record, buffed and
// joined by its heroes at the start, then saved back into the record.
TEST_F(SubjugationBattle, ARunsBattleStartsBuffedWithItsHeroesAndSavesItsSurvivors) {
  LoadVillage();
  AddSubjugationGround<InGameBarracksSubjugationEnd>();
  OwnHero(kHero, 400);
  OwnHero(kRare, 300);
  subj().HeroSlot.Set(0, kHero);
  subj().HeroSlot.Set(1, kRare);
  subj().HeroHp = {250, 0, -1, -1, -1};
  for (int idx : {kMeleeUnit, kMeleeUnit, kRangedUnit}) subj().UnitList.Add(idx);
  subj().BuffIdxs = {kMeleeAtk, kHeroHp};
  Army(kTankerA, 4);

  InGameBattle& battle = Field();
  battle.OnResult = [](bool) {};
  battle.Init({Entry(kMelee, 2)}, false, true);
  ASSERT_TRUE(StepUntilStarted(battle));
  // The rare hero fell earlier in the run: only the first enters.
  ASSERT_TRUE(h.StepUntil([&] { return battle.HeroUnits.size() == 1; }, 5));
  h.StepSeconds(0.5);
  EXPECT_EQ(battle.HeroUnits.size(), 1u);
  PlayerUnit& hero = *battle.HeroUnits[0];
  EXPECT_EQ(hero.UnitIndex, kHero);
  EXPECT_NE(Carried(hero, kHeroHp), nullptr);
  EXPECT_EQ(Played("effect_vorel_boom").size(), 1u);
  int buffedMelee = 0;
  for (const auto& u : battle.livePlayerUnit)
    if (u->UnitIndex == kMeleeUnit) buffedMelee += Carried(*u, kMeleeAtk) ? 1 : 0;
  EXPECT_EQ(buffedMelee, 2);

  hero.buffInfo.clear();
  hero.hp(101.5f);
  battle.SaveBattle(true);
  std::vector<int> army(subj().UnitList.begin(), subj().UnitList.end());
  EXPECT_EQ(army.size(), 3u);
  EXPECT_EQ(subj().HeroHp[0], 102);
  EXPECT_EQ(subj().HeroHp[1], 0);
  EXPECT_EQ(stage().UnitList.Count(), 4);
  battle.EndBattle(true);
  h.StepSeconds(1.2);
  EXPECT_TRUE(engine::FindObjectsOfType<PlayerUnit>().empty());
}

}  // namespace
