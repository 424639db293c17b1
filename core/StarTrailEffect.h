/*
 * Declares a particle effect that adds no behaviour to Effect, just a path and a template builder.
 */
#pragma once
#include "core/Effect.h"
#include "core/EffectPathAttribute.h"

namespace engine {
class GameObject;
}

// A star trail.
class StarTrailEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/StarTrail", false, false};
  static void BuildTemplate(engine::GameObject& root);
};
