/*
 * Builds the template for a click effect: its component first, then the particles that
 * EffectTemplate attaches.
 */
#include "core/ClickEffect02.h"

#include "core/EffectTemplate.h"
#include "engine/core/GameObject.h"

void ClickEffect02::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<ClickEffect02>();
  EffectTemplate::AddParticles(fx, root);
}
