/*
 * Declares an effect that takes its playing from Effect and supplies only its path and template
 * builder.
 */
#pragma once
#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}

// A star trail.
class StarTrailEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/StarTrail", false, false};
  static void BuildTemplate(engine::GameObject& root);
};
