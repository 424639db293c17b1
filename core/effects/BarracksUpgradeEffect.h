/*
 * Declares a particle effect that holds one extra renderer and overrides the positioned Play to
 * set its material.
 */
#pragma once
#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}
namespace engine {
class Renderer;
}

// A level-up burst in the level-up material.
class BarracksUpgradeEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/BarracksUpgrade", false, false};
  static void BuildTemplate(engine::GameObject& root);

  // Set by BuildTemplate; Play skips the material when this is empty.
  engine::Ref<engine::Renderer> changeRenderer;

  using Effect::Play;
  void Play(engine::Vector3 worldPos, engine::Transform* followTrans) override;
};
