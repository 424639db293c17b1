/*
 * Builds a shield from an animator on the root and one particle child; Awake looks for the
 * animator on its own object, so it must stay on the root.
 */
#include "core/effects/EnergyShieldEffect.h"

#include "core/effects/EffectTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

using Kestovar::EffectTemplate;

void EnergyShieldEffect::BuildTemplate(engine::GameObject& root) {
  EffectTemplate::AddClipAnimator(root);
  auto& fx = root.AddComponent<EnergyShieldEffect>();
  EffectTemplate::AddParticles(fx, root);
}

void EnergyShieldEffect::Awake() {
  EffectTemplate::SwapClip(GetComponent<engine::anim::Animator>(), "Effect_Energy_Shield");
}
