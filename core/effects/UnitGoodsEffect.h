#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
class SpriteRenderer;
struct Sprite;
namespace tween {
class TweenAnimation;
}
}  // namespace engine

// The reward coin that drops where a monster falls, showing the stage's reward currency.
class UnitGoodsEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/UnitGoodsEffect", false, false};
  static void BuildTemplate(engine::GameObject& root);

  engine::Ref<engine::GameObject> tweenObj;
  engine::Ref<engine::SpriteRenderer> goodsSpr;
  std::vector<engine::Ref<engine::tween::TweenAnimation>> tweenAnimArr;

  // The coin sprite of the open battle page's stage; the battle page sets it while it is open.
  // Unset, or none, keeps the sprite the coin already shows.
  static std::function<std::shared_ptr<engine::Sprite>()>& StageRewardSprite();

  void Awake() override;
  using Effect::Play;
  void Play(engine::Vector3 worldPos, engine::Transform* followTrans) override;
};
