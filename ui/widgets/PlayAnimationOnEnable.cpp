/*
 * The player is added in Awake with automatic play off, so that OnEnable decides when the clip
 * starts; OnDisable stops it.
 */
#include "ui/widgets/PlayAnimationOnEnable.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"

void PlayAnimationOnEnable::Awake() {
  auto& player = gameObject().AddComponent<engine::anim::Animation>();
  player.playAutomatically = false;
  graph_ = &player;
}

void PlayAnimationOnEnable::OnEnable() {
  if (graph_ && animationClip) graph_->PlayOnce(animationClip);
}

void PlayAnimationOnEnable::OnDisable() {
  if (graph_) graph_->Stop();
}
