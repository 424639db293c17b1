/*
 * Sets up monster units from their table row and gives those of a hidden stage an aura. Init fills
 * the kind, attack speed, ability and effect paths before it calls the base set-up;
 * SetHiddenEffect later reads the same table by the unit's stored index.
 */
#include "battle/MonsterUnit.h"

#include "battle/UnitKinds.h"
#include "core/GameRoot.h"
#include "core/effects/EffectSystem.h"
#include "core/effects/HiddenOneEffect.h"
#include "core/effects/HiddenThreeEffect.h"
#include "core/effects/HiddenTwoEffect.h"
#include "data/player/PlayerContext.h"
#include "data/tables/BattleMonster.h"
#include "engine/core/Transform.h"

void MonsterUnit::Init(int unitIdx, UnitType type, InGameBattle* battle, AttackType attackType) {
  auto monsters = Kestovar::PlayerContext::Table<Kestovar::BattleMonster>();
  if (auto row = monsters ? monsters->GetData(unitIdx) : nullptr) {
    // Grades above 1 are the middle bosses and bosses: they skip collision and use the big bar.
    if (row->grade() > 1) {
      skipCollision = true;
      bigHp = true;
    }
    // Grade 3 or 2 decides the kind alone. Only grade 1 takes it from the row, whose number is
    // cast directly and so must match UnitPropertyType.
    if (row->grade() == 3)
      UPType = UnitPropertyType::Boss;
    else if (row->grade() == 2)
      UPType = UnitPropertyType::MiddleBoss;
    else if (row->grade() == 1)
      UPType = static_cast<UnitPropertyType>(row->property_type());
    atk_speed = static_cast<float>(row->atk_speed());
    Kestovar::UnitKinds::SetAbility(*this, row->ability_idx());
    Kestovar::UnitKinds::SetEffectPaths(*this, row->effect_prefab(), row->effect_motion(),
                                        row->effect_projectile(), row->effect_projectile_motion());
  }
  UnitBase::Init(unitIdx, type, battle, attackType);
}

void MonsterUnit::SetHiddenEffect() {
  auto monsters = Kestovar::PlayerContext::Table<Kestovar::BattleMonster>();
  auto row = monsters ? monsters->GetData(UnitIndex) : nullptr;
  GameRoot* root = GameRoot::Instance();
  if (!row || !root || !root->Find<EffectSystem>()) return;
  engine::Transform* center = CenterTF ? CenterTF.get() : &transform();
  engine::Ref<UnitBase> self(this);
  // The aura is added to the unit's effect list once it is ready; if the unit has gone by then,
  // nothing is recorded.
  auto keep = [self](::Effect* effect) {
    if (UnitBase* unit = self.get(); unit && effect) unit->effectList.emplace_back(effect);
  };
  // Grades outside 1 to 3 get no aura.
  switch (row->enforce_grade()) {
    case 1:
      root->EffectSystem().MultiPlay<HiddenOneEffect>(center->position(), keep, center);
      break;
    case 2:
      root->EffectSystem().MultiPlay<HiddenTwoEffect>(center->position(), keep, center);
      break;
    case 3:
      root->EffectSystem().MultiPlay<HiddenThreeEffect>(center->position(), keep, center);
      break;
    default:
      break;
  }
}
