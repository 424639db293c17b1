/*
 * Builds a template holding one particle system; playing is left to the base.
 */
#include "core/effects/ClickEffect02.h"

#include "core/effects/EffectTemplate.h"
#include "engine/core/GameObject.h"

void ClickEffect02::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<ClickEffect02>();
  Kestovar::EffectTemplate::AddParticles(fx, root);
}
