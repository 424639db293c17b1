/*
 * Builds a coin with a separate image child and moves it by a coroutine: the root travels while
 * only the image turns.
 */
#include "core/effects/FarmFeverCoinEffect.h"

#include "core/effects/EffectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/system/Random.h"
#include "engine/time/Time.h"

void FarmFeverCoinEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<FarmFeverCoinEffect>();
  auto img = engine::GameObject::CreateUI("Coin", &root.transform());
  fx.ImgTrans = &img->transform();
  Kestovar::EffectTemplate::AddParticles(fx, root);
}

void FarmFeverCoinEffect::PlayMove() {
  Play();
  StartCoroutine(Hop());
}

engine::Routine FarmFeverCoinEffect::Hop() {
  const float h = engine::Random::Range(-1.0f, 1.0f);
  const float u = engine::Random::Range(5.0f, 7.0f);
  const float w = engine::Random::Range(150.0f, 200.0f);
  const float d = engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
  float v = u;
  engine::Vector3 pos = transform().position();
  // The hop ends when the speed has turned from u to -u: with u = 6 that takes 12 / 9.8, about 1.2
  // s, and the coin is back near its start height. The position is read once before the loop, so a
  // move from elsewhere is overwritten.
  while (v > -u) {
    const float dt = engine::Time::deltaTime();
    pos.y += v * dt;
    v += -9.8f * dt;
    pos.x += h * dt;
    transform().position(pos);
    if (engine::Transform* img = ImgTrans.get()) img->Rotate({0, 0, w * d * dt});
    co_await engine::NextFrame{};
  }
}
