/*
 * Puts the effect component on the root and hangs one listed particle child below it.
 */
#include "core/effects/FacilityOpenEffect.h"

#include "core/effects/EffectTemplate.h"
#include "engine/core/GameObject.h"

void FacilityOpenEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<FacilityOpenEffect>();
  Kestovar::EffectTemplate::AddParticles(fx, root);
}
