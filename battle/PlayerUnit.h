#pragma once
#include "battle/UnitBase.h"

// A unit of the player's side: a barracks unit, or a hero (an index above 10000) with its skills and
// potions.
class PlayerUnit : public UnitBase {
 public:
  void Init(int unitIdx, UnitType type, InGameBattle* battle, AttackType attackType) override;
  // Drinks at most one potion when the automatic-potion switch is on and one helps.
  void ValidatePotion() override;

 private:
  void PreparePotions();
};
