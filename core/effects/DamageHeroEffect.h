#pragma once
#include <string>

#include "core/effects/DamageEffect.h"
#include "core/effects/EffectPathAttribute.h"

namespace engine {
class GameObject;
}

// The damage number of a big unit's hit, in three sizes by the share of the target's hit points.
class DamageHeroEffect : public DamageEffect {
 public:
  enum class TextType : int { Normal = 0, Big = 1, Great = 2 };

  static constexpr EffectPathAttribute effectPath{"Effect/DamageHero", false, true};
  static void BuildTemplate(engine::GameObject& root);

  engine::Ref<engine::ui::Text> NormalText;
  engine::Ref<engine::ui::Text> BigText;
  engine::Ref<engine::ui::Text> GreatText;

  using DamageEffect::SetText;
  // Shows only the element of the size and runs the jump on it; the sizes keep their template colours.
  void SetText(TextType type, const std::string& value, const std::string& colorKey);

  // The size of a hit: Normal up to 0.3 of the target's maximum hit points, Big up to 0.99, Great above.
  static TextType GetTextType(double damage, double maxHp);
};
