/*
 * Puts a clip animator and the particles on the template's root, then gives that animator the
 * unit's death clip when an instance awakes.
 */
#include "core/effects/UnitDeathEffect.h"

#include "core/effects/EffectTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

using Kestovar::EffectTemplate;

void UnitDeathEffect::BuildTemplate(engine::GameObject& root) {
  EffectTemplate::AddClipAnimator(root);
  auto& fx = root.AddComponent<UnitDeathEffect>();
  EffectTemplate::AddParticles(fx, root);
}

void UnitDeathEffect::Awake() {
  EffectTemplate::SwapClip(GetComponent<engine::anim::Animator>(), "Unit_Death_Effect");
}
