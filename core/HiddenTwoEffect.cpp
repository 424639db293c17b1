/*
 * Adds the component to root, then hands both to HiddenOneEffect::Fill.
 */
#include "core/HiddenTwoEffect.h"

#include "core/EffectTemplate.h"
#include "engine/core/GameObject.h"

void HiddenTwoEffect::BuildTemplate(engine::GameObject& root) {
  HiddenOneEffect::Fill(root.AddComponent<HiddenTwoEffect>(), root);
}
