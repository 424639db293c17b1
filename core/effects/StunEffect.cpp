/*
 * Builds a template whose clip animator sits on a "Body" child and is kept in ani. The first
 * enable swaps in the stun clip, and clipSwapped_ makes later enables skip it.
 */
#include "core/effects/StunEffect.h"

#include "core/effects/EffectTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

using Kestovar::EffectTemplate;

void StunEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<StunEffect>();
  auto body = engine::GameObject::Create("Body", &root.transform());
  fx.ani = &EffectTemplate::AddClipAnimator(*body);
  EffectTemplate::AddParticles(fx, root);
}

void StunEffect::OnEnable() {
  if (clipSwapped_) return;
  clipSwapped_ = true;
  EffectTemplate::SwapClip(ani.get(), "Effect_Stun");
}
