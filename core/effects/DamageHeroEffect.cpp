/*
 * Keeps three text elements of different sizes and shows one per hit. GetTextType turns damage
 * into a size, and SetText activates that element, then hands the value to the base, which writes
 * it and starts the jump.
 */
#include "core/effects/DamageHeroEffect.h"

#include "core/Utility.h"
#include "core/effects/EffectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using Kestovar::EffectTemplate;

void DamageHeroEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<DamageHeroEffect>();
  fx.group = &root.AddComponent<engine::ui::CanvasGroup>();
  fx.NormalText = &EffectTemplate::AddText(root, "NormalText", 48);
  fx.BigText = &EffectTemplate::AddText(root, "BigText", 64);
  fx.GreatText = &EffectTemplate::AddText(root, "GreatText", 80);
  // Gives the inherited text methods an element before the first size is chosen.
  fx.text = fx.NormalText;
}

void DamageHeroEffect::SetText(TextType type, const std::string& value, const std::string& colorKey) {
  (void)colorKey;
  engine::Ref<engine::ui::Text> chosen;
  switch (type) {
    case TextType::Normal:
      chosen = NormalText;
      break;
    case TextType::Big:
      chosen = BigText;
      break;
    case TextType::Great:
      chosen = GreatText;
      break;
  }
  if (chosen) {
    for (engine::ui::Text* t : {NormalText.get(), BigText.get(), GreatText.get()})
      if (t) Kestovar::Utility::SetActiveCheck(&t->gameObject(), t == chosen.get());
    // Must precede the base call, which writes to whatever text refers to.
    text = chosen;
  }
  DamageEffect::SetText(value, "");
}

DamageHeroEffect::TextType DamageHeroEffect::GetTextType(double damage, double maxHp) {
  // A maximum of zero or less counts as a full share, giving Great; 50 of 200 is 0.25, so Normal.
  const double share = maxHp > 0 ? damage / maxHp : 1.0;
  if (share <= 0.3) return TextType::Normal;
  if (share <= 0.99) return TextType::Big;
  return TextType::Great;
}
