/*
 * Shares the base class's Fill for its template and forwards only the value, ignoring the colour
 * key.
 */
#include "core/effects/DamageRecoverEffect.h"

#include "engine/core/GameObject.h"

void DamageRecoverEffect::BuildTemplate(engine::GameObject& root) {
  DamageEffect::Fill(root.AddComponent<DamageRecoverEffect>(), root);
}

void DamageRecoverEffect::SetText(const std::string& value, const std::string& colorKey) {
  (void)colorKey;
  SetTextOnly(value);
}
