/*
 * Extends the base Play and Stop so that the whole object is switched on after starting and off
 * after stopping.
 */
#include "core/effects/FeverEffect.h"

#include "core/effects/EffectTemplate.h"
#include "engine/core/GameObject.h"

void FeverEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<FeverEffect>();
  Kestovar::EffectTemplate::AddParticles(fx, root);
}

void FeverEffect::Play(engine::Vector3 worldPos, engine::Transform* followTrans) {
  Effect::Play(worldPos, followTrans);
  gameObject().SetActive(true);
}

void FeverEffect::Stop() {
  Effect::Stop();
  gameObject().SetActive(false);
}
