/*
 * Builds a coin that hops when played and takes its sprite from a source function shared by the
 * instances. Awake gathers the coin's tweens and hides it; Play shows it, asks the source for a
 * sprite and restarts the tweens. Awake has to come first, as the tween list is empty until then.
 */
#include "core/effects/UnitGoodsEffect.h"

#include "core/effects/EffectTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"

std::function<std::shared_ptr<engine::Sprite>()>& UnitGoodsEffect::StageRewardSprite() {
  static std::function<std::shared_ptr<engine::Sprite>()> source;
  // The static initialiser adds the reset hook once, on the first call; the hook empties source so
  // that no function outlives an engine reset.
  static const bool registered = [] {
    engine::Engine::OnReset([] { source = nullptr; });
    return true;
  }();
  (void)registered;
  return source;
}

void UnitGoodsEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<UnitGoodsEffect>();
  auto coin = engine::GameObject::Create("Coin", &root.transform());
  fx.tweenObj = coin;
  fx.goodsSpr = &coin->AddComponent<engine::SpriteRenderer>();
  // Pops up and falls back.
  auto& hop = coin->AddComponent<engine::tween::TweenAnimation>();
  hop.type = engine::tween::TweenAnimation::Type::LocalMove;
  hop.endValueV3 = {0, 0.6f, 0};
  hop.isRelative = true;
  hop.duration = 0.3f;
  // Two yoyo loops of 0.3 seconds make one hop: up by 0.6, then back down, 0.6 seconds in all.
  hop.loops = 2;
  hop.loopType = engine::tween::LoopType::Yoyo;
  hop.autoPlay = false;
  Kestovar::EffectTemplate::AddParticles(fx, root);
}

void UnitGoodsEffect::Awake() {
  if (engine::GameObject* obj = tweenObj.get()) {
    for (auto* t : obj->GetComponentsInChildren<engine::tween::TweenAnimation>(true)) {
      // A finished tween must stay alive for the Restart in the next Play.
      t->autoKill = false;
      tweenAnimArr.push_back(t);
    }
    obj->SetActive(false);
  }
}

void UnitGoodsEffect::Play(engine::Vector3 worldPos, engine::Transform* followTrans) {
  Effect::Play(worldPos, followTrans);
  if (engine::GameObject* obj = tweenObj.get()) obj->SetActive(true);
  const auto& source = StageRewardSprite();
  if (source)
    if (auto sprite = source())
      if (engine::SpriteRenderer* r = goodsSpr.get()) r->sprite = sprite;
  for (auto& t : tweenAnimArr)
    if (t) t->Restart();
}
