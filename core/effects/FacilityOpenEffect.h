#pragma once
#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}

// The burst at a barracks that opens; shared.
class FacilityOpenEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/FacilityOpen", false, false};
  static void BuildTemplate(engine::GameObject& root);
};
