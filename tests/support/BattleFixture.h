#pragma once
// The battle field built alone on the game's harness, over small fixture tables: four unit lines
// (two tanker kinds, melee and ranged), monsters of each grade, two heroes with an Hp skill, two
// potions, the shipped models and bars, a screen root for the start banner and the fade, and the
// recorders of sounds, daily-quest counters and tutorial starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameEntries.h"
#include "battle/InGameBattle.h"
#include "battle/MonsterUnit.h"
#include "battle/PlayerUnit.h"
#include "battle/UnitLayoutGroup.h"
#include "battle_screens/PopupToastBattle.h"
#include "core/GameStart.h"
#include "data/player/HeroData.h"
#include "data/player/ItemData.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/player/UnitData.h"
#include "data/tables/Ability.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BarracksUpgrade.h"
#include "data/tables/BattleMonster.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroSkill.h"
#include "data/tables/Potion.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/ShippedGame.h"
#include "ui/UISystem.h"

// Records the tutorials started and lets a test end the running one.
class RecordingBattleTutorial : public ScriptedTutorial {
 public:
  void StartTutorial(const std::string& key) override {
    started.push_back(key);
    TutorialSystem::StartTutorial(key);
  }
  // The running tutorial ends: its end hook runs once.
  void End() { OnTutorialEnd.Invoke(); }
  std::vector<std::string> started;
};

class BattleFixture : public PlayerFixture {
 protected:
  // Monster rows: melee 11001, ranged 12001, tanker 13001, middle boss 21001, boss 31001, grade 4
  // 41001 (a big unit of no known grade).
  static constexpr int kMelee = 11001, kRanged = 12001, kTanker = 13001, kMiddleBoss = 21001, kBoss = 31001,
                       kGrade4 = 41001;
  // Unit lines: tankers A 3101 and B 3102, melee 1101, ranged 2101; heroes 10101 and 10202.
  static constexpr int kTankerA = 3101, kTankerB = 3102, kMeleeUnit = 1101, kRangedUnit = 2101;
  static constexpr int kHero = 10101, kHero2 = 10202;

  BattleFixture() {
    Kestovar::testing::ShippedScreens(h.catalog(), root);
    Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::SetInstance(sound);
    auto t = std::make_unique<RecordingBattleTutorial>();
    // No tutorial map runs here: a started tutorial runs until the test ends it.
    t->LoadMapData.clear();
    tutorial = t.get();
    battleTutorial = t.get();
    root.Replace<TutorialSystem>(std::move(t));

    AddEmptyTable<Kestovar::BarracksUpgrade>();
    AddEmptyTable<Kestovar::Ability>();
    Unit(kTankerA, 3, 2000, 3000);
    Unit(kTankerB, 3, 2500, 3000);
    Unit(kMeleeUnit, 1, 1500, 2000);
    Unit(kRangedUnit, 2, 1000, 2500);
    Monster(kMelee, 1, 1, "Monster/Melee_1", 2500);
    Monster(kRanged, 1, 2, "Monster/Ranged_1", 2000);
    Monster(kTanker, 1, 3, "Monster/Tanker_1", 4000);
    Monster(kMiddleBoss, 2, 1, "Monster/MiddleBoss_1", 50000);
    Monster(kBoss, 3, 1, "Monster/Boss_1", 90000);
    Monster(kGrade4, 4, 1, "Monster/Boss_2", 10000);
    Hero(kHero, 1, "Hero_10101", 30200);
    Hero(kHero2, 2, "Hero_10202", 0);
    auto potion = std::make_shared<Kestovar::PotionData>();
    potion->idx(501);
    potion->recovery_time(100);
    AddRow<Kestovar::Potion>(potion, "501");
    potion = std::make_shared<Kestovar::PotionData>();
    potion->idx(502);
    potion->recovery_time(300);
    AddRow<Kestovar::Potion>(potion, "502");
  }

  void Unit(int idx, int barracks, int hpThousandths, int rangeThousandths) {
    auto row = std::make_shared<Kestovar::BarracksUnitData>();
    row->idx(idx);
    row->barracks_idx(barracks);
    row->unit_hp(hpThousandths);
    row->unit_atk(1000);
    row->unit_atk_range(rangeThousandths);
    row->unit_speed(1000);
    row->atk_speed(1000);
    row->unit_prefab("Unit/Barracks_" + std::to_string(barracks) + "_1");
    row->attack_motion("Unit_Attack_Sword");
    AddRow<Kestovar::BarracksUnit>(row, std::to_string(idx));
  }
  std::shared_ptr<Kestovar::BattleMonsterData> Monster(int idx, int grade, int role,
                                                       const std::string& prefab, int hpThousandths) {
    auto row = std::make_shared<Kestovar::BattleMonsterData>();
    row->idx(idx);
    row->grade(grade);
    row->property_type(role);
    row->enforce_grade(1);
    row->ability_idx(-1);
    row->hp(hpThousandths);
    row->atk(1000);
    row->atk_range(1000);
    row->speed(1000);
    row->scale(1000);
    row->atk_speed(1000);
    row->prefab(prefab);
    AddRow<Kestovar::BattleMonster>(row, std::to_string(idx));
    return row;
  }
  // A hero row with one Hp skill of `hpBonusThousandths` a level (skill level 1 when owned).
  void Hero(int idx, int role, const std::string& prefab, int hpBonusThousandths) {
    auto skill = std::make_shared<Kestovar::HeroSkillData>();
    skill->idx(idx * 10);
    skill->order(1);
    skill->skill_type(1);
    skill->upgrade_value(hpBonusThousandths);
    AddRow<Kestovar::HeroSkill>(skill, std::to_string(idx * 10));
    auto row = std::make_shared<Kestovar::HeroBasicData>();
    row->idx(idx);
    row->grade(1);
    row->property_type(role);
    row->atk_speed(1000);
    row->ability_idx(-1);
    row->prefab(prefab);
    row->hero_skill_idx({idx * 10});
    AddRow<Kestovar::HeroBasic>(row, std::to_string(idx));
  }
  // The player's record of a hero, whole, with the given maximum and recovery time.
  std::shared_ptr<HeroData> OwnHero(int idx, float maxHp, int hpr = 600) {
    auto hero =
        std::make_shared<HeroData>(idx, 1, 0, 0, 0, false, HeroData::TierList{}, HeroData::TierList{},
                                   HeroData::TierList{}, std::vector<int>{1}, std::vector<bool>{true});
    hero->stats.hp = maxHp;
    hero->stats.atk = 10;
    hero->stats.hpr = hpr;
    hero->CurHp = maxHp;
    stage().HeroState[idx] = hero;
    return hero;
  }
  void Slot(std::vector<int> heroes) {
    stage().HeroSlot.Clear();
    for (int h : heroes) stage().HeroSlot.Add(h);
  }
  void Army(int idx, int n) {
    for (int i = 0; i < n; ++i)
      stage().UnitList.Add(std::make_shared<UnitData>(idx, idx / 1000, stage().UnitList.Count()));
  }
  std::shared_ptr<ItemData> Potions(int itemId, int count) {
    auto item = std::make_shared<ItemData>(itemId, count);
    item->Create();
    item->CountProperty.Value(count);
    mode().ItemData().Add(item);
    return item;
  }

  static std::shared_ptr<InGameBattle::UnitInfo> Entry(int idx, int cnt) {
    return std::make_shared<InGameBattle::UnitInfo>(InGameBattle::UnitInfo{idx, cnt, 0, 0});
  }

  // The battle field built alone, from the template the battle registers.
  InGameBattle& Field() {
    if (!field) {
      fieldObject = h.catalog().BuildNow(InGameBattle::kFieldAddress, nullptr);
      field = fieldObject->GetComponent<InGameBattle>();
    }
    return *field;
  }
  // Steps until the loaded units are set up and the start banner is open (or a limit passes).
  bool StepUntilLoaded(InGameBattle& battle, double seconds = 5) {
    return h.StepUntil(
        [&] {
          return battle.loadCount >= battle.loadPlayerUnitCnt + battle.loadMonsterUnitCnt &&
                 battle.loadCount > 0;
        },
        seconds);
  }
  bool StepUntilStarted(InGameBattle& battle, double seconds = 10) {
    return h.StepUntil([&] { return battle.IsStartBattle; }, seconds);
  }
  std::vector<std::string> Played(const std::string& key) const {
    std::vector<std::string> out;
    for (const auto& s : sound->played)
      if (s == key) out.push_back(s);
    return out;
  }

  GameHarness h;
  std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
  RecordingBattleTutorial* battleTutorial = nullptr;
  engine::Ref<engine::GameObject> fieldObject;
  InGameBattle* field = nullptr;
};
