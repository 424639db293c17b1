#pragma once
#include <string>

#include "core/Effect.h"
#include "core/EffectPathAttribute.h"

namespace engine {
class GameObject;
}
namespace engine {
namespace anim {
class Animator;
}
namespace ui {
class Text;
}
}  // namespace engine

// The floating gold text over the farm.
class IconTextEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/IconText", false, true};
  static void BuildTemplate(engine::GameObject& root);

  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::anim::Animator> ani;

  // With playAni the "Show" animation starts again.
  void SetText(const std::string& value, bool playAni);
};
