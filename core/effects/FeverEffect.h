#pragma once
#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}

// The fever overlay: shown while it plays, hidden when stopped. Shared.
class FeverEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/Fever", true, false};
  static void BuildTemplate(engine::GameObject& root);

  using Effect::Play;
  void Play(engine::Vector3 worldPos, engine::Transform* followTrans) override;
  void Stop() override;
};
