/*
 * Declares an effect that adds only its asset path and its template builder to the base Effect.
 */
#pragma once
#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}

// A facility's gold burst.
class FacilityEarnGoldEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/FacilityEarnGold", false, false};
  static void BuildTemplate(engine::GameObject& root);
};
