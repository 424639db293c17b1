#pragma once
#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}
namespace engine::anim {
class Animator;
}

// Stun stars over a battle unit; the caller raises the first child to the hit-point bar. Its animator gets
// its clip the first time the instance is shown.
class StunEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect_Stun", false, false};
  static void BuildTemplate(engine::GameObject& root);

  engine::Ref<engine::anim::Animator> ani;

  void OnEnable() override;

 private:
  bool clipSwapped_ = false;
};
