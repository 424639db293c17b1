/*
 * Builds the effect's template: adds the component, then lets EffectTemplate give it particles.
 */
#include "core/FacilitySlotEffect.h"

#include "core/EffectTemplate.h"
#include "engine/core/GameObject.h"

void FacilitySlotEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<FacilitySlotEffect>();
  EffectTemplate::AddParticles(fx, root);
}
