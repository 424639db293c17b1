/*
 * Builds a click effect from an animator, a text and particles; SetText plays its animation state
 * and then writes the new value.
 */
#include "core/ClickFacilityEffect.h"

#include "core/EffectTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void ClickFacilityEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<ClickFacilityEffect>();
  fx.ani = &EffectTemplate::AddStateAnimator(root, {"Common_Text_Animation_02"});
  fx.text = &EffectTemplate::AddText(root, "Text");
  EffectTemplate::AddParticles(fx, root);
}

// Each handle is tested on its own, so a missing animator does not keep the text from being set.
void ClickFacilityEffect::SetText(const std::string& value) {
  if (engine::anim::Animator* a = ani.get()) a->Play("Common_Text_Animation_02", 0, 0.0f);
  if (engine::ui::Text* t = text.get()) t->text(value);
}
