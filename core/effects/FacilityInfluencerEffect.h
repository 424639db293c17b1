#pragma once
#include "core/effects/ClickEffect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}

// A facility burst with the sparkle material of the game mode.
class FacilityInfluencerEffect : public ClickEffect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/FacilityInfluencerEffect", false, false};
  static void BuildTemplate(engine::GameObject& root);
};
