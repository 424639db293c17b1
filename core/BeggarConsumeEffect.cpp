/*
 * Builds the effect's template with its animator, text and particles, and replays the animation
 * whenever a new text is set.
 */
#include "core/BeggarConsumeEffect.h"

#include "core/EffectTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void BeggarConsumeEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<BeggarConsumeEffect>();
  fx.ani = &EffectTemplate::AddStateAnimator(root, {"Common_Text_Animation"});
  fx.text = &EffectTemplate::AddText(root, "Text");
  EffectTemplate::AddParticles(fx, root);
}

void BeggarConsumeEffect::SetText(const std::string& value) {
  // Each reference is checked separately, so the text is still set when the animator is gone.
  if (engine::anim::Animator* a = ani.get()) a->Play("Common_Text_Animation", 0, 0.0f);
  if (engine::ui::Text* t = text.get()) t->text(value);
}
