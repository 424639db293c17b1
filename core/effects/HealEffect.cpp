/*
 * Builds a body child with the clip animator and a particle child on the root, and swaps the clip
 * in when enabled.
 */
#include "core/effects/HealEffect.h"

#include "core/effects/EffectTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

using Kestovar::EffectTemplate;

void HealEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<HealEffect>();
  auto body = engine::GameObject::Create("Body", &root.transform());
  fx.ani = &EffectTemplate::AddClipAnimator(*body);
  EffectTemplate::AddParticles(fx, root);
}

void HealEffect::OnEnable() {
  // OnEnable can run many times; the flag limits the swap to the first.
  if (clipSwapped_) return;
  clipSwapped_ = true;
  EffectTemplate::SwapClip(ani.get(), "Effect_Heal");
}
