/*
 * Fills its template through DamageEffect's shared step; SetText takes a colour key but writes the
 * value alone.
 */
#include "core/DamagePoisonEffect.h"

#include "core/EffectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void DamagePoisonEffect::BuildTemplate(engine::GameObject& root) {
  DamageEffect::Fill(root.AddComponent<DamagePoisonEffect>(), root);
}

void DamagePoisonEffect::SetText(const std::string& value, const std::string& colorKey) {
  (void)colorKey;
  if (engine::ui::Text* t = text.get()) t->text(value);
}
