#pragma once
#include <functional>

#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}

// The burst of a hero entering a battle. Its animation calls Respawn at the landing moment, which
// runs the caller's OnEnd, and End at its end, which returns the burst to its pool.
class RespawnEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/Respawn", false, false};
  static void BuildTemplate(engine::GameObject& root);
  // Fills a template of this family.
  static void Fill(RespawnEffect& fx, engine::GameObject& root);

  // Runs once, at Respawn or at the latest at End; set by the caller.
  std::function<void()> OnEnd;

  using Effect::Play;
  // Starts every tween animation of the children as well.
  void Play(engine::Vector3 worldPos, engine::Transform* followTrans) override;
  void Respawn();
  void End();

  void OnAnimationEvent(const engine::AnimationEvent& e) override;

 private:
  void InvokeOnEnd();
};
