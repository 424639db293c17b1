#pragma once
#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}

// The shield of a hero entering a battle or a unit while it is immune. Its animator gets its clip when the
// instance is made.
class EnergyShieldEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect_Energy_Shield", false, false};
  static void BuildTemplate(engine::GameObject& root);

  void Awake() override;
};
