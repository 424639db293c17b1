#pragma once
#include <string>
#include <vector>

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

namespace Kestovar {

// Pieces the effect templates are built from, and the clip swap they share.
class EffectTemplate {
 public:
  // The clip slot every effect controller plays until its registry clip is swapped in.
  static constexpr const char* kSwitchClip = "Switch_Attack";

  // A child particle system, listed in the effect's particles.
  static void AddParticles(Effect& effect, engine::GameObject& parent, const std::string& name = "Particle");
  // An animator whose single state "Play" loops the placeholder slot.
  static engine::anim::Animator& AddClipAnimator(engine::GameObject& obj);
  // An animator with one state per name, each a one-shot clip of that name (1 s); the first is the default.
  static engine::anim::Animator& AddStateAnimator(engine::GameObject& obj,
                                                  const std::vector<std::string>& states);
  // A UI child with a text element.
  static engine::ui::Text& AddText(engine::GameObject& parent, const std::string& name, int fontSize = 40);
  // Puts the registry clip of key into the animator's placeholder slot; nothing without a registry.
  static void SwapClip(engine::anim::Animator* animator, const std::string& key);
};

}  // namespace Kestovar
