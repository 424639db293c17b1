#pragma once

#include "core/effects/EffectPathAttribute.h"
#include "core/effects/UnitDialogEffect.h"

// A monster's speech bubble: the same bubble as a unit's, pooled under its own address.
class UnitDialogEnemyEffect : public UnitDialogEffect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/UnitDialogEnemy", false, true};
  static void BuildTemplate(engine::GameObject& root);
};
