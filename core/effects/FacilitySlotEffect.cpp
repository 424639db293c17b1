/*
 * Assembles a template whose root carries the effect and whose single child carries its particles.
 */
#include "core/effects/FacilitySlotEffect.h"

#include "core/effects/EffectTemplate.h"
#include "engine/core/GameObject.h"

void FacilitySlotEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<FacilitySlotEffect>();
  Kestovar::EffectTemplate::AddParticles(fx, root);
}
