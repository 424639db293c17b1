/*
 * Gives a combat test a field whose battle already counts as started, so it can place single units
 * and look at the results. The constructor sets the defined values and the materials first, then
 * builds the field through Field(). Fighter is the common path for a unit: build the model, set
 * its stats, initialise it against that field, place it; Ours, Theirs and Boss choose the model,
 * row and side. Give hands a unit an ability row made by Row, and the remaining helpers read back
 * effects, texts, materials and the time.
 */
#pragma once
// Units of both sides on the fixture battle field, started, with the tint materials and the
// reduction values of the content; helpers to give them ability rows and to find what shows.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/Materials.h"
#include "core/effects/DamageEffect.h"
#include "data/player/TimeSystem.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/system/TimeSpan.h"
#include "engine/ui/Text.h"
#include "tests/support/BattleFixture.h"

namespace combat {

using State = UnitBase::UnitState;
using Ability = UnitBase::AbilityType;
using Stat = UnitBase::AddStatType;
using Side = UnitBase::UnitType;

// Ticks in one second, to be added to Now(): three seconds from now is Now() + 3 * kSecond.
constexpr std::int64_t kSecond = engine::TimeSpan::TicksPerSecond;

class CombatFixture : public BattleFixture {
 protected:
  CombatFixture() {
    Define("damage_decre", 5);
    Define("damage_decre_cooltime", 100);
    Define("damage_decre_maintain_time", 300);
    auto materials = std::make_shared<Kestovar::Materials>();
    // Each material is named after its key, so MaterialOf can be compared with the key directly.
    for (const char* key : {"hitMaterial", "GrayScaleFacility", "Ice", "Poisoning", "Burn"})
      materials->MaterialDataList.push_back({key, std::make_shared<engine::Material>(key)});
    materials->Load();
    Kestovar::Materials::SetInstance(materials);
    // Set by hand, so units act without loading the waves or waiting for the start banner.
    Field().IsStartBattle = true;
  }
  // The instance is static and would otherwise carry this test's materials into the next test.
  ~CombatFixture() override { Kestovar::Materials::SetInstance(nullptr); }

  // A unit of the model at x, with the hit points and attack given, range 1.
  template <class T>
  T& Fighter(const std::string& address, int idx, Side side, float hp, float atk = 10, float x = 0) {
    auto object = h.catalog().BuildNow(address, nullptr);
    T& unit = *object->GetComponent<T>();
    unit.SetStat(1000, hp, hp, atk, 1000, 1000);
    unit.Init(idx, side, &Field(), UnitBase::AttackType::Melee);
    // Cleared after Init, so that whatever Init leaves here does not keep the first hit off.
    unit.immune = false;
    unit.transform().position({x, 0, 0});
    return unit;
  }
  PlayerUnit& Ours(float hp, float atk = 10, float x = 0) {
    return Fighter<PlayerUnit>("Unit/Barracks_1_1", kMeleeUnit, Side::Player, hp, atk, x);
  }
  MonsterUnit& Theirs(float hp, float atk = 10, float x = 0) {
    return Fighter<MonsterUnit>("Monster/Melee_1", kMelee, Side::Monster, hp, atk, x);
  }
  // A boss: big, with its own bar.
  MonsterUnit& Boss(float hp, float x = 0) {
    MonsterUnit& boss = Fighter<MonsterUnit>("Monster/Boss_1", kBoss, Side::Monster, hp, 10, x);
    boss.immune = false;
    return boss;
  }
  // The row is not added to any table: it reaches a unit only through Give. Its idx is 900 plus
  // the type's number, so rows of different types differ.
  std::shared_ptr<Kestovar::AbilityData> Row(Ability type, int value1, int value2, int attackType = 1,
                                             int immune = 0) {
    auto row = std::make_shared<Kestovar::AbilityData>();
    row->idx(900 + static_cast<int>(type));
    row->ability_type(static_cast<int>(type));
    row->attack_type(attackType);
    row->range(2);
    row->target_value(1);
    row->target_type({1, 2, 3, 4, 5, 6});
    row->value_1(value1);
    row->value_2(value2);
    row->immune(immune);
    return row;
  }
  // The row and the type are set together, since a unit holding one ability's row under another's
  // type would mix the two.
  static void Give(UnitBase& unit, const std::shared_ptr<Kestovar::AbilityData>& row) {
    unit.abilityTableData = row;
    unit.abilityType = static_cast<Ability>(row->ability_type());
  }

  // The shown effects of exactly class T.
  template <class T>
  std::vector<T*> Shown() const {
    std::vector<T*> out;
    for (T* e : engine::FindObjectsOfType<T>())
      if (typeid(*e) == typeid(T)) out.push_back(e);
    return out;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (DamageEffect* e : engine::FindObjectsOfType<DamageEffect>())
      if (e->text) out.push_back(e->text->text());
    return out;
  }
  // Looks at the first cached renderer only. An empty string means it has no material, "?" that
  // the unit has no cached renderer.
  static std::string MaterialOf(UnitBase& unit) {
    for (auto& [renderer, own] : unit.cachedSpList) {
      auto m = renderer->sharedMaterial();
      return m ? m->name : "";
    }
    return "?";
  }
  static std::int64_t Now() { return TimeSystem::GetCurTime().Ticks(); }
};

}  // namespace combat
