/*
 * Builds the body and particles shared by the hidden auras and swaps in their clip on Awake.
 */
#include "core/effects/HiddenOneEffect.h"

#include "core/effects/EffectTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

using Kestovar::EffectTemplate;

void HiddenOneEffect::BuildTemplate(engine::GameObject& root) {
  Fill(root.AddComponent<HiddenOneEffect>(), root);
}

void HiddenOneEffect::Awake() {
  EffectTemplate::SwapClip(ani.get(), "Effect_Hidden");
}

// The derived effects pass their own component; they inherit Awake, so they ask for the same clip.
void HiddenOneEffect::Fill(HiddenOneEffect& fx, engine::GameObject& root) {
  auto body = engine::GameObject::Create("Body", &root.transform());
  fx.ani = &EffectTemplate::AddClipAnimator(*body);
  EffectTemplate::AddParticles(fx, root);
}
