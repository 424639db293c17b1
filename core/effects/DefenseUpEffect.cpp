/*
 * Builds an animated body with particles, and gives the animator its clip when the instance is
 * first enabled.
 */
#include "core/effects/DefenseUpEffect.h"

#include "core/effects/EffectTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

using Kestovar::EffectTemplate;

void DefenseUpEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<DefenseUpEffect>();
  auto body = engine::GameObject::Create("Body", &root.transform());
  fx.ani = &EffectTemplate::AddClipAnimator(*body);
  EffectTemplate::AddParticles(fx, root);
}

void DefenseUpEffect::OnEnable() {
  // Pooled instances are enabled again on each reuse; one swap is enough.
  if (clipSwapped_) return;
  clipSwapped_ = true;
  EffectTemplate::SwapClip(ani.get(), "Effect_Defense_Up");
}
