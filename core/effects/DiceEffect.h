#pragma once
#include <string>

#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}
class SpriteAnimation;

// A dice roll drawn by a sprite animation; its sprite stays hidden until a roll is played.
class DiceEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/Skill/Dice", false, false};
  static void BuildTemplate(engine::GameObject& root);

  engine::Ref<SpriteAnimation> ani;

  void OnEnable() override;
  // Shows the sprite and plays that animation.
  void PlayAnimation(const std::string& key);
};
