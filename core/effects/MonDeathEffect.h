#pragma once
#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}

// A monster's death burst. Its animator gets its clip when the instance is made.
class MonDeathEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/MonDeathEffect", false, false};
  static void BuildTemplate(engine::GameObject& root);

  void Awake() override;
};
