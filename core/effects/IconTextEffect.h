#pragma once
#include <string>

#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"
#include "core/effects/TextEffectBase.h"

namespace engine {
class GameObject;
}

// The floating gold text over the farm.
class IconTextEffect : public Effect, public TextEffectBase {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/IconText", false, true};
  static void BuildTemplate(engine::GameObject& root);

  // With playAni the "Show" animation starts again.
  void SetText(const std::string& value, bool playAni);
};
