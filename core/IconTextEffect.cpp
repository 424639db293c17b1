/*
 * Builds the effect's template and keeps references to its text and animator; SetText skips
 * whichever is gone.
 */
#include "core/IconTextEffect.h"

#include "core/EffectTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void IconTextEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<IconTextEffect>();
  fx.ani = &EffectTemplate::AddStateAnimator(root, {"Show"});
  fx.text = &EffectTemplate::AddText(root, "Text");
  EffectTemplate::AddParticles(fx, root);
}

void IconTextEffect::SetText(const std::string& value, bool playAni) {
  if (engine::ui::Text* t = text.get()) t->text(value);
  // Starting at time 0 makes a "Show" still running begin again.
  if (playAni)
    if (engine::anim::Animator* a = ani.get()) a->Play("Show", 0, 0.0f);
}
