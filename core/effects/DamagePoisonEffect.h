#pragma once
#include <string>

#include "core/effects/DamageEffect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}

// A burn or poison tick. Only the text is set: motion and colour are the template's.
class DamagePoisonEffect : public DamageEffect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/DamagePoison", false, true};
  static void BuildTemplate(engine::GameObject& root);

  void SetText(const std::string& value, const std::string& colorKey) override;
};
