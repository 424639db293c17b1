#pragma once
#include "core/effects/EffectPathAttribute.h"
#include "core/effects/HiddenOneEffect.h"

namespace engine {
class GameObject;
}

// Aura of a hidden-stage monster of enforce grade 2.
class HiddenTwoEffect : public HiddenOneEffect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect_Hidden_2", false, false};
  static void BuildTemplate(engine::GameObject& root);
};
