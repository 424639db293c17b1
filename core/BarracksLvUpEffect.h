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

// The level-up text over a barracks or the farm.
class BarracksLvUpEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/BarracksLvUp", false, true};
  static void BuildTemplate(engine::GameObject& root);

  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::anim::Animator> ani;

  void SetString(const std::string& value);
  using Effect::Play;
  // Replays the text animation as well.
  void Play() override;
};
