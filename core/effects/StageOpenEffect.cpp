/*
 * Builds a particle template and lets a play interrupt a running one: it stops the effect, zeroes
 * deltaTime, then plays.
 */
#include "core/effects/StageOpenEffect.h"

#include "core/effects/EffectTemplate.h"
#include "engine/core/GameObject.h"

void StageOpenEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<StageOpenEffect>();
  Kestovar::EffectTemplate::AddParticles(fx, root);
}

void StageOpenEffect::Play(engine::Vector3 worldPos, engine::Transform* followTrans) {
  Effect::Stop();
  deltaTime = 0;
  Effect::Play(worldPos, followTrans);
}
