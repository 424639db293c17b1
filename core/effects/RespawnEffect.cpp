/*
 * Builds a burst whose own animation events drive its life. Play starts the base effect and the
 * child tweens; the event at 0.4 runs the caller's OnEnd, and the one at 1.0 ends the burst. End
 * runs an OnEnd that is still pending, then rewinds the tweens and gives the instance back.
 */
#include "core/effects/RespawnEffect.h"

#include <memory>

#include "core/effects/EffectTemplate.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"

void RespawnEffect::BuildTemplate(engine::GameObject& root) {
  Fill(root.AddComponent<RespawnEffect>(), root);
}

// The controller is static: it is built on the first call and shared by the templates filled after
// it, whatever their derived type.
void RespawnEffect::Fill(RespawnEffect& fx, engine::GameObject& root) {
  // The landing comes partway through the burst, the end with its last frame.
  static const auto controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        engine::AnimationClip clip{"Respawn", 1.0f, false, {}};
        clip.events.push_back({0.4f, "Respawn"});
        clip.events.push_back({1.0f, "End"});
        b.Clip(std::make_shared<engine::AnimationClip>(clip)).State("Respawn", "Respawn");
      });
  root.AddComponent<engine::anim::Animator>().controller = controller;
  auto ring = engine::GameObject::Create("Ring", &root.transform());
  auto& grow = ring->AddComponent<engine::tween::TweenAnimation>();
  grow.type = engine::tween::TweenAnimation::Type::Scale;
  grow.endValueV3 = {1.5f, 1.5f, 1};
  grow.duration = 0.5f;
  grow.autoPlay = false;
  // The tween has to outlive its first run, because Play restarts it and End rewinds it each time
  // the burst is used.
  grow.autoKill = false;
  Kestovar::EffectTemplate::AddParticles(fx, root);
}

void RespawnEffect::Play(engine::Vector3 worldPos, engine::Transform* followTrans) {
  Effect::Play(worldPos, followTrans);
  for (auto* t : GetComponentsInChildren<engine::tween::TweenAnimation>(true)) t->Restart();
}

void RespawnEffect::InvokeOnEnd() {
  if (!OnEnd) return;
  // OnEnd is moved out and cleared before the call, so it runs once although both events lead
  // here, and a callback that sets a new OnEnd does not have it wiped afterwards.
  auto end = std::move(OnEnd);
  OnEnd = nullptr;
  end();
}

void RespawnEffect::Respawn() {
  InvokeOnEnd();
}

void RespawnEffect::End() {
  // After a Respawn event this finds OnEnd empty and does nothing; it matters when that event did
  // not come.
  InvokeOnEnd();
  for (auto* t : GetComponentsInChildren<engine::tween::TweenAnimation>(true)) t->Rewind();
  OnForceCollect();
}

void RespawnEffect::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == "Respawn")
    Respawn();
  else if (e.functionName == "End")
    End();
}
