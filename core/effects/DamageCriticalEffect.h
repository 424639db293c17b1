#pragma once
#include <string>

#include "core/effects/DamageEffect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}

// A critical hit by a big unit. Only the text is set: motion and colour are the template's.
class DamageCriticalEffect : public DamageEffect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/DamageCritical", false, true};
  static void BuildTemplate(engine::GameObject& root);

  void SetText(const std::string& value, const std::string& colorKey) override;
};
