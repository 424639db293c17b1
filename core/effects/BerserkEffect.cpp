/*
 * Builds an animated particle effect that swaps in its clip on Awake.
 */
#include "core/effects/BerserkEffect.h"

#include "core/effects/EffectTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

using Kestovar::EffectTemplate;

void BerserkEffect::BuildTemplate(engine::GameObject& root) {
  // Added before the effect, so that GetComponent in Awake can find it.
  EffectTemplate::AddClipAnimator(root);
  auto& fx = root.AddComponent<BerserkEffect>();
  EffectTemplate::AddParticles(fx, root);
}

void BerserkEffect::Awake() {
  EffectTemplate::SwapClip(GetComponent<engine::anim::Animator>(), "Effect_Berserk");
}
