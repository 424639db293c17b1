/*
 * Creates the animator, text and particles of a template and keeps the first two in parts, through
 * which ShowText and Replay reach them later.
 */
#include "core/effects/TextEffectBase.h"

#include "core/effects/Effect.h"
#include "core/effects/EffectTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

using Kestovar::EffectTemplate;

void TextEffectBase::Build(Effect& fx, TextEffectBase& parts, engine::GameObject& root,
                           const std::string& state) {
  parts.ani = &EffectTemplate::AddStateAnimator(root, {state});
  parts.text = &EffectTemplate::AddText(root, "Text");
  EffectTemplate::AddParticles(fx, root);
}

void TextEffectBase::ShowText(const std::string& value) {
  if (engine::ui::Text* t = text.get()) t->text(value);
}

void TextEffectBase::Replay(std::string_view state) {
  // The explicit time 0 makes a state that is already playing start over.
  if (engine::anim::Animator* a = ani.get()) a->Play(state, 0, 0.0f);
}
