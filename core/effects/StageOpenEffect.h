#pragma once
#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}

// The burst on a stage node of the map that opens. Every play restarts the burst and its return time.
class StageOpenEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/StageOpen", true, false};
  static void BuildTemplate(engine::GameObject& root);

  using Effect::Play;
  void Play(engine::Vector3 worldPos, engine::Transform* followTrans) override;
};
