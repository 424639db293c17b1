/*
 * Reuses HiddenOneEffect::Fill with its own component, so only the type differs here.
 */
#include "core/effects/HiddenThreeEffect.h"

#include "core/effects/EffectTemplate.h"
#include "engine/core/GameObject.h"

void HiddenThreeEffect::BuildTemplate(engine::GameObject& root) {
  HiddenOneEffect::Fill(root.AddComponent<HiddenThreeEffect>(), root);
}
