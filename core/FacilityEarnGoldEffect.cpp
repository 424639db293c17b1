/*
 * Builds the effect's template: the component goes on first, because AddParticles takes it as an
 * argument.
 */
#include "core/FacilityEarnGoldEffect.h"

#include "core/EffectTemplate.h"
#include "engine/core/GameObject.h"

void FacilityEarnGoldEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<FacilityEarnGoldEffect>();
  EffectTemplate::AddParticles(fx, root);
}
