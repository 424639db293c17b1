#pragma once
#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}
namespace engine::anim {
class Animator;
}

// Aura of a hidden-stage monster of enforce grade 1. Its animator gets its clip when the instance is made.
class HiddenOneEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect_Hidden_1", false, false};
  static void BuildTemplate(engine::GameObject& root);

  engine::Ref<engine::anim::Animator> ani;

  void Awake() override;
  // Fills a template of this family.
  static void Fill(HiddenOneEffect& fx, engine::GameObject& root);
};
