#pragma once
#include <functional>

#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"
#include "engine/system/Vector2.h"

namespace engine {
class GameObject;
}

// A dust mote flying in a straight line from a tap to the fever gauge. Shared: a new request moves
// the one mote and starts its flight again.
class DustEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/Dust", true, false};
  static void BuildTemplate(engine::GameObject& root);

  // Runs once at the end of the flight; set by the caller.
  std::function<void()> OnEnd;
  engine::Vector2 StartPos;
  engine::Vector2 EndPos;
  float timeDelta = 0;
  float duration = 0.5f;

  // Flies from where it stands to target.
  void StartAni(engine::Vector2 target);
  // Replaces the base step: a mote neither follows nor returns itself.
  void Update() override;
};
