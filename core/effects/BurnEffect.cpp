/*
 * Builds a particle effect with its animator on a child object and swaps in the clip on first
 * enable.
 */
#include "core/effects/BurnEffect.h"

#include "core/effects/EffectTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

using Kestovar::EffectTemplate;

void BurnEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<BurnEffect>();
  auto body = engine::GameObject::Create("Body", &root.transform());
  fx.ani = &EffectTemplate::AddClipAnimator(*body);
  EffectTemplate::AddParticles(fx, root);
}

void BurnEffect::OnEnable() {
  // Later enables stop here, so the swap is not repeated.
  if (clipSwapped_) return;
  clipSwapped_ = true;
  EffectTemplate::SwapClip(ani.get(), "Effect_Burns");
}
