/*
 * Declares a particle effect with its own asset path and builder; playing is inherited from
 * Effect.
 */
#pragma once
#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}

// A slot burst.
class FacilitySlotEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/SlotCitizen", false, false};
  static void BuildTemplate(engine::GameObject& root);
};
