/*
 * Builds a template from the effect component and its particles, with no animator of its own.
 */
#include "core/effects/SlotClearEffect.h"

#include "core/effects/EffectTemplate.h"
#include "engine/core/GameObject.h"

void SlotClearEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<SlotClearEffect>();
  Kestovar::EffectTemplate::AddParticles(fx, root);
}
