#pragma once
#include <string>

#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

// A damage number of a battle hit: it jumps up at a random slant, drops back a little and fades.
class DamageEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/Damage", false, true};
  static void BuildTemplate(engine::GameObject& root);
  // Fills a template of this family.
  static void Fill(DamageEffect& fx, engine::GameObject& root);

  // Fades as a whole.
  engine::Ref<engine::ui::CanvasGroup> group;
  // The text element in use.
  engine::Ref<engine::ui::Text> text;

  // An empty colour key keeps the template's colour; "0" shows as "1" so that a hit never reads as a miss.
  virtual void SetText(const std::string& value, const std::string& colorKey);

 protected:
  // The jump from the current local position.
  void PlayMotion();
  // The text alone, for the kinds whose motion and colour are their templates' own.
  void SetTextOnly(const std::string& value);

 private:
  engine::tween::Tween motion_;
};
