#pragma once
#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}

// A gold sparkle; every particle renderer takes the sparkle material of the game mode.
class GetGoldEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/GetGold", true, false};
  static void BuildTemplate(engine::GameObject& root);

  using Effect::Play;
  void Play(engine::Vector3 worldPos, engine::Transform* followTrans) override;
};
