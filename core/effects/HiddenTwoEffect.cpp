/*
 * Adds its own component and lets HiddenOneEffect::Fill build body and particles.
 */
#include "core/effects/HiddenTwoEffect.h"

#include "core/effects/EffectTemplate.h"
#include "engine/core/GameObject.h"

void HiddenTwoEffect::BuildTemplate(engine::GameObject& root) {
  HiddenOneEffect::Fill(root.AddComponent<HiddenTwoEffect>(), root);
}
