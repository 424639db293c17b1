#pragma once
#include <string>

#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"
#include "core/effects/TextEffectBase.h"

namespace engine {
class GameObject;
}

// The level-up text over a barracks or the farm.
class BarracksLvUpEffect : public Effect, public TextEffectBase {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/BarracksLvUp", false, true};
  static void BuildTemplate(engine::GameObject& root);

  void SetString(const std::string& value);
  using Effect::Play;
  // Replays the text animation as well.
  void Play() override;
};
