#pragma once
#include <string>

#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"
#include "core/effects/TextEffectBase.h"

namespace engine {
class GameObject;
}

// A facility tap text.
class ClickFacilityEffect : public Effect, public TextEffectBase {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/ClickFacility", false, true};
  static void BuildTemplate(engine::GameObject& root);

  // Restarts the text animation and shows the text.
  void SetText(const std::string& value);
};
