/*
 * Declares an effect with no state or overrides: playing, following and the automatic return are
 * the base's.
 */
#pragma once
#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}

// Sparkles where a touch is released.
class ClickEffect02 : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/Click02", true, false};
  static void BuildTemplate(engine::GameObject& root);
};
