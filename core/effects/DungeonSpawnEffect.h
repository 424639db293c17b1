#pragma once
#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}
namespace engine::anim {
class Animator;
}

// A monster summoned in the daily dungeon. Its animator gets its clip the first time the instance is shown.
class DungeonSpawnEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect_Summons", false, false};
  static void BuildTemplate(engine::GameObject& root);

  engine::Ref<engine::anim::Animator> anim;

  void OnEnable() override;

 private:
  bool clipSwapped_ = false;
};
