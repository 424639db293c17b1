#pragma once
#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}
namespace engine {
class Renderer;
}

// Hit sparkles of the reward opening; the sparkle material follows the game mode.
class ClickEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/Click", true, false};
  static void BuildTemplate(engine::GameObject& root);

  engine::Ref<engine::Renderer> changeRenderer;

  using Effect::Play;
  void Play(engine::Vector3 worldPos, engine::Transform* followTrans) override;
  // Fills a template of this family.
  static void Fill(ClickEffect& fx, engine::GameObject& root);
};
