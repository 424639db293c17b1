/*
 * Builds a template from one effect component on the root and one particle child.
 */
#include "core/effects/FacilityEarnGoldEffect.h"

#include "core/effects/EffectTemplate.h"
#include "engine/core/GameObject.h"

void FacilityEarnGoldEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<FacilityEarnGoldEffect>();
  Kestovar::EffectTemplate::AddParticles(fx, root);
}
