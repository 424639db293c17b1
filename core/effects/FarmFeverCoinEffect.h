#pragma once
#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
class Routine;
}  // namespace engine

// A coin that hops out of the farm, spinning, and falls back to its start height.
class FarmFeverCoinEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/FarmFeverCoin", false, true};
  static void BuildTemplate(engine::GameObject& root);

  // The coin image that spins.
  engine::Ref<engine::Transform> ImgTrans;

  // Plays the particles and starts the hop.
  void PlayMove();

 private:
  engine::Routine Hop();
};
