#pragma once
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace anim {
class Animator;
}
namespace ui {
class Text;
}
}  // namespace engine
class Effect;

// The text and the animator of the floating text effects (level-up, "+1", facility tap, farm gold),
// and how their templates are built. Each effect still derives from Effect itself; this part only
// holds what they would otherwise each repeat.
class TextEffectBase {
 public:
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::anim::Animator> ani;

 protected:
  TextEffectBase() = default;
  ~TextEffectBase() = default;

  // The template under root: an animator whose only state is state, the text child and the particles.
  template <class T>
  static void Build(T& fx, engine::GameObject& root, const std::string& state) {
    Build(static_cast<Effect&>(fx), static_cast<TextEffectBase&>(fx), root, state);
  }
  // Sets the text; nothing without a text element.
  void ShowText(const std::string& value);
  // Plays state from its first frame on layer 0; nothing without an animator.
  void Replay(std::string_view state);

 private:
  static void Build(Effect& fx, TextEffectBase& parts, engine::GameObject& root, const std::string& state);
};
