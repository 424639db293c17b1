#pragma once
#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}
namespace engine::anim {
class Animator;
}

// Burn status of a battle unit. Its animator gets its clip the first time the instance is shown.
class BurnEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect_Burns", false, false};
  static void BuildTemplate(engine::GameObject& root);

  engine::Ref<engine::anim::Animator> ani;

  void OnEnable() override;

 private:
  bool clipSwapped_ = false;
};
