/*
 * Builds the star trail template as an effect component with particles added through
 * EffectTemplate.
 */
#include "core/StarTrailEffect.h"

#include "core/EffectTemplate.h"
#include "engine/core/GameObject.h"

void StarTrailEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<StarTrailEffect>();
  EffectTemplate::AddParticles(fx, root);
}
