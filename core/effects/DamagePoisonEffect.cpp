/*
 * Builds its template through the base class's Fill, and drops the colour key when text is set.
 */
#include "core/effects/DamagePoisonEffect.h"

#include "engine/core/GameObject.h"

void DamagePoisonEffect::BuildTemplate(engine::GameObject& root) {
  DamageEffect::Fill(root.AddComponent<DamagePoisonEffect>(), root);
}

void DamagePoisonEffect::SetText(const std::string& value, const std::string& colorKey) {
  (void)colorKey;
  SetTextOnly(value);
}
