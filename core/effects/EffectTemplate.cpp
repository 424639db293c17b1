/*
 * Builds the child objects and components that effect templates are assembled from, and later puts
 * a real clip in place of a placeholder. A BuildTemplate method adds the pieces it needs, and the
 * finished effect hands its animator to SwapClip, which names the slot to fill by kSwitchClip.
 * AddClipAnimator gives its clip that same name, so the two must keep using the one constant.
 */
#include "core/effects/EffectTemplate.h"

#include <memory>

#include "core/Animations.h"
#include "core/effects/Effect.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"

using Kestovar::EffectTemplate;

void EffectTemplate::AddParticles(Effect& effect, engine::GameObject& parent, const std::string& name) {
  auto child = parent.rectTransform() ? engine::GameObject::CreateUI(name, &parent.transform())
                                      : engine::GameObject::Create(name, &parent.transform());
  auto& ps = child->AddComponent<engine::ParticleSystem>();
  ps.main.playOnAwake = false;
  // Callers that need the new system read it back with particles.back(), as GetGoldEffect does, so
  // it has to go at the end.
  effect.particles.push_back(&ps);
}

engine::anim::Animator& EffectTemplate::AddClipAnimator(engine::GameObject& obj) {
  // Built on the first call and then shared by every animator made here, so a change to the
  // controller itself would reach them all.
  static const auto controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        b.Clip(std::make_shared<engine::AnimationClip>(engine::AnimationClip{kSwitchClip, 1.0f, true, {}}))
            .State("Play", kSwitchClip);
      });
  auto& animator = obj.AddComponent<engine::anim::Animator>();
  animator.controller = controller;
  return animator;
}

engine::anim::Animator& EffectTemplate::AddStateAnimator(engine::GameObject& obj,
                                                         const std::vector<std::string>& states) {
  // A fresh controller for each call, because the state names differ from caller to caller.
  auto controller =
      engine::anim::AnimatorController::Build([&states](engine::anim::AnimatorController::Builder& b) {
        for (const auto& s : states) {
          b.Clip(std::make_shared<engine::AnimationClip>(engine::AnimationClip{s, 1.0f, false, {}}));
          b.State(s, s);
        }
        // front() on an empty list is undefined, so an empty list sets no default state.
        if (!states.empty()) b.Default(states.front());
      });
  auto& animator = obj.AddComponent<engine::anim::Animator>();
  animator.controller = controller;
  return animator;
}

engine::ui::Text& EffectTemplate::AddText(engine::GameObject& parent, const std::string& name, int fontSize) {
  auto child = engine::GameObject::CreateUI(name, &parent.transform());
  auto& text = child->AddComponent<engine::ui::Text>();
  text.fontSize(fontSize);
  // An effect's floating words never take a touch: the button under a level-up number still answers.
  text.raycastTarget = false;
  return text;
}

void EffectTemplate::SwapClip(engine::anim::Animator* animator, const std::string& key) {
  if (!animator) return;
  if (const Kestovar::Animations* registry = Kestovar::Animations::Instance())
    registry->ChangeClip(key, *animator, kSwitchClip);
}
