#pragma once
#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}
namespace engine::anim {
class Animator;
}

// Attack buff of a unit at battle set-up. Its animator gets its clip the first time the instance is shown.
class PowerBuffEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect_Power_Buff", false, false};
  static void BuildTemplate(engine::GameObject& root);

  engine::Ref<engine::anim::Animator> ani;

  void OnEnable() override;

 private:
  bool clipSwapped_ = false;
};
