/*
 * Adds the component to root and passes both to HiddenOneEffect::Fill.
 */
#include "core/HiddenThreeEffect.h"

#include "core/EffectTemplate.h"
#include "engine/core/GameObject.h"

void HiddenThreeEffect::BuildTemplate(engine::GameObject& root) {
  HiddenOneEffect::Fill(root.AddComponent<HiddenThreeEffect>(), root);
}
