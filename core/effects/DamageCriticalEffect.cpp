/*
 * Shares the base damage template but bypasses PlayMotion, so setting a text here starts no
 * stepped jump.
 */
#include "core/effects/DamageCriticalEffect.h"

#include "engine/core/GameObject.h"

void DamageCriticalEffect::BuildTemplate(engine::GameObject& root) {
  DamageEffect::Fill(root.AddComponent<DamageCriticalEffect>(), root);
}

void DamageCriticalEffect::SetText(const std::string& value, const std::string& colorKey) {
  (void)colorKey;
  SetTextOnly(value);
}
