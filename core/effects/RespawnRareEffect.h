#pragma once
#include "core/effects/EffectPathAttribute.h"
#include "core/effects/RespawnEffect.h"

namespace engine {
class GameObject;
}

// The entry burst of a hero of grade 2; also the boss entry of the tutorial battle.
class RespawnRareEffect : public RespawnEffect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/RespawnRare", false, false};
  static void BuildTemplate(engine::GameObject& root);
};
