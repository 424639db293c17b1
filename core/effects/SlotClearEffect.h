/*
 * Declares an effect that takes its behaviour from Effect and adds only a path and a template
 * builder.
 */
#pragma once
#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}

// A slot-clear burst.
class SlotClearEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/SlotClear", false, false};
  static void BuildTemplate(engine::GameObject& root);
};
