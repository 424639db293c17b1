#pragma once
#include "battle/UnitBase.h"

// A unit of the monster side; middle bosses and bosses are big units with their own bar.
class MonsterUnit : public UnitBase {
 public:
  void Init(int unitIdx, UnitType type, InGameBattle* battle, AttackType attackType) override;
  // The aura of a hidden stage, by the row's strength grade.
  void SetHiddenEffect() override;
};
