/*
 * Builds an animated body with particles, and gives the animator its summoning clip when first
 * enabled.
 */
#include "core/effects/DungeonSpawnEffect.h"

#include "core/effects/EffectTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

using Kestovar::EffectTemplate;

void DungeonSpawnEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<DungeonSpawnEffect>();
  auto body = engine::GameObject::Create("Body", &root.transform());
  fx.anim = &EffectTemplate::AddClipAnimator(*body);
  EffectTemplate::AddParticles(fx, root);
}

void DungeonSpawnEffect::OnEnable() {
  // The flag lasts as long as the instance, so reuse skips the swap.
  if (clipSwapped_) return;
  clipSwapped_ = true;
  EffectTemplate::SwapClip(anim.get(), "Effect_Summons");
}
