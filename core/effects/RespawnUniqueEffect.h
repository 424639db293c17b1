#pragma once
#include "core/effects/EffectPathAttribute.h"
#include "core/effects/RespawnEffect.h"

namespace engine {
class GameObject;
}

// The entry burst of a hero of grade 3.
class RespawnUniqueEffect : public RespawnEffect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/RespawnUnique", false, false};
  static void BuildTemplate(engine::GameObject& root);
};
