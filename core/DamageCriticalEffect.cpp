/*
 * Builds its template through DamageEffect's shared Fill step; SetText writes only the value and
 * leaves the colour key unused.
 */
#include "core/DamageCriticalEffect.h"

#include "core/EffectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void DamageCriticalEffect::BuildTemplate(engine::GameObject& root) {
  DamageEffect::Fill(root.AddComponent<DamageCriticalEffect>(), root);
}

void DamageCriticalEffect::SetText(const std::string& value, const std::string& colorKey) {
  (void)colorKey;
  if (engine::ui::Text* t = text.get()) t->text(value);
}
