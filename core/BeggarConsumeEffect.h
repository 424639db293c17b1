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

// The "+1" over a walking village unit when it is counted.
class BeggarConsumeEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/BeggarConsumeEffect", false, true};
  static void BuildTemplate(engine::GameObject& root);

  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::anim::Animator> ani;

  // Restarts the text animation and shows the text.
  void SetText(const std::string& value);
};
