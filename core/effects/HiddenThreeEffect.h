#pragma once
#include "core/effects/EffectPathAttribute.h"
#include "core/effects/HiddenOneEffect.h"

namespace engine {
class GameObject;
}

// Aura of a hidden-stage monster of enforce grade 3.
class HiddenThreeEffect : public HiddenOneEffect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect_Hidden_3", false, false};
  static void BuildTemplate(engine::GameObject& root);
};
