/*
 * Relies on DamageEffect's Fill to set up its template; SetText ignores the colour key and changes
 * just the text.
 */
#include "core/DamageRecoverEffect.h"

#include "core/EffectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void DamageRecoverEffect::BuildTemplate(engine::GameObject& root) {
  DamageEffect::Fill(root.AddComponent<DamageRecoverEffect>(), root);
}

void DamageRecoverEffect::SetText(const std::string& value, const std::string& colorKey) {
  (void)colorKey;
  if (engine::ui::Text* t = text.get()) t->text(value);
}
