#pragma once
// A started battle field with hand-placed units: each unit is a shipped model given its stats and
// its side, listed as live, and the searches refreshed; nothing loads and no banner runs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/time/Time.h"
#include "tests/support/BattleFixture.h"

class BattleLoopFixture : public BattleFixture {
 protected:
  ~BattleLoopFixture() override { engine::Time::timeScale(1); }

  // The field with its battle running.
  InGameBattle& Running() {
    InGameBattle& battle = Field();
    battle.IsStartBattle = true;
    return battle;
  }

  // A player unit of the line at the position (range and speed in the rows' thousandths).
  PlayerUnit& Player(engine::Vector3 at, float hp = 10, float max = 10, int idx = kTankerA,
                     float range = 1000) {
    InGameBattle& battle = Running();
    auto object =
        h.catalog().BuildNow(idx > 10000 ? "Hero_10101" : "Unit/Barracks_3_1", &battle.playerLG->transform());
    auto& unit = *object->GetComponent<PlayerUnit>();
    unit.SetStat(range, hp, max, 1, 1000, 1000);
    unit.Init(idx, UnitBase::UnitType::Player, &battle, UnitBase::AttackType::Melee);
    unit.transform().position(at);
    battle.livePlayerUnit.emplace_back(&unit);
    battle.UpdatePlayerTreePosition();
    return unit;
  }
  MonsterUnit& Monster(engine::Vector3 at, float hp = 10, float max = 10, int idx = kMelee,
                       float range = 1000) {
    InGameBattle& battle = Running();
    auto object = h.catalog().BuildNow("Monster/Melee_1", &battle.monsterLG->transform());
    auto& unit = *object->GetComponent<MonsterUnit>();
    unit.SetStat(range, hp, max, 1, 1000, 1000);
    unit.Init(idx, UnitBase::UnitType::Monster, &battle, UnitBase::AttackType::Melee);
    unit.transform().position(at);
    battle.liveMonsterUnit.emplace_back(&unit);
    battle.UpdateMonsterTreePosition();
    return unit;
  }
  // A plain collider of the unit's size, for the separation.
  engine::GameObject& Obstacle(engine::Vector3 at) {
    auto object = engine::GameObject::Create("Obstacle");
    object->AddComponent<engine::CircleCollider2D>().radius = 0.6f;
    object->transform().position(at);
    return *object;
  }
  static float Distance(const UnitBase& a, const UnitBase& b) {
    return engine::Vector2::Distance(a.transform().position().xy(), b.transform().position().xy());
  }
  static void Kill(UnitBase& unit) {
    unit.hp(0);
    unit.ChangeState(UnitBase::UnitState::Death, true);
  }
};
