/*
 * Builds a template whose clip animator sits on a "Body" child and is kept in ani. The first
 * enable swaps in the buff clip, and clipSwapped_ makes later enables skip it.
 */
#include "core/effects/PowerBuffEffect.h"

#include "core/effects/EffectTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

using Kestovar::EffectTemplate;

void PowerBuffEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<PowerBuffEffect>();
  auto body = engine::GameObject::Create("Body", &root.transform());
  fx.ani = &EffectTemplate::AddClipAnimator(*body);
  EffectTemplate::AddParticles(fx, root);
}

void PowerBuffEffect::OnEnable() {
  if (clipSwapped_) return;
  clipSwapped_ = true;
  EffectTemplate::SwapClip(ani.get(), "Effect_Power_Buff");
}
