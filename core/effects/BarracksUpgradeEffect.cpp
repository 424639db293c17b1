/*
 * Builds a particle effect whose extra renderer gets its material during Play, not when the
 * template is built.
 */
#include "core/effects/BarracksUpgradeEffect.h"

#include "core/Materials.h"
#include "core/effects/EffectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystemRenderer.h"

void BarracksUpgradeEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<BarracksUpgradeEffect>();
  Kestovar::EffectTemplate::AddParticles(fx, root);
  // AddParticles must come first, because back() needs a non-empty particle list.
  fx.changeRenderer = &fx.particles.back()->gameObject().AddComponent<engine::ParticleSystemRenderer>();
}

void BarracksUpgradeEffect::Play(engine::Vector3 worldPos, engine::Transform* followTrans) {
  Effect::Play(worldPos, followTrans);
  const Kestovar::Materials* materials = Kestovar::Materials::Instance();
  // Without loaded materials the effect still plays, with its renderer unchanged.
  if (!materials) return;
  if (engine::Renderer* r = changeRenderer.get()) r->material(materials->GetMaterial("effectLevelUp"));
}
