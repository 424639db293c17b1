/*
 * Puts a clip animator and the particles on the template's root, then gives that animator its
 * death clip when an instance awakes.
 */
#include "core/effects/MonDeathEffect.h"

#include "core/effects/EffectTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

using Kestovar::EffectTemplate;

void MonDeathEffect::BuildTemplate(engine::GameObject& root) {
  EffectTemplate::AddClipAnimator(root);
  auto& fx = root.AddComponent<MonDeathEffect>();
  EffectTemplate::AddParticles(fx, root);
}

void MonDeathEffect::Awake() {
  EffectTemplate::SwapClip(GetComponent<engine::anim::Animator>(), "Mon_Death_Effect");
}
