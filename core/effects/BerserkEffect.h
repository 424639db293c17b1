#pragma once
#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}

// The aura of a battle unit whose berserk ability fires. Its animator gets its clip when the instance is
// made.
class BerserkEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect_Berserk", false, false};
  static void BuildTemplate(engine::GameObject& root);

  void Awake() override;
};
