/*
 * Builds a template from the effect component and its particles, with no animator of its own.
 */
#include "core/effects/StarTrailEffect.h"

#include "core/effects/EffectTemplate.h"
#include "engine/core/GameObject.h"

void StarTrailEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<StarTrailEffect>();
  Kestovar::EffectTemplate::AddParticles(fx, root);
}
