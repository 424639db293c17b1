#include "core/effects/Effect.h"

#include "core/GameRoot.h"
#include "core/effects/EffectSystem.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

void Effect::Play(engine::Vector3 worldPos, engine::Transform* followTrans) {
  transform().position(worldPos);
  Play();
  FollowTrans = followTrans;
}

void Effect::Play() {
  for (auto& p : particles)
    if (p) p->Play();
}

void Effect::Stop() {
  for (auto& p : particles)
    if (p) p->Stop();
}

void Effect::Update() {
  if (engine::Transform* follow = FollowTrans.get()) {
    transform().position(follow->position());
  } else if (FollowTrans.identity()) {
    FollowTrans.reset();  // the followed object is gone: stay where we are
  }
  if (!autoRemove) return;
  // Compare before adding, so a time of 0 returns at the first step and time scale 0 holds the timer.
  if (deltaTime >= targetTime) {
    OnForceCollect();
    deltaTime = 0;
  } else {
    deltaTime += engine::Time::deltaTime();
  }
}

void Effect::OnForceCollect() {
  // An instance made outside the system (a popup's own sparkles) goes to the root's pools.
  if (owner_)
    owner_->ReturnMultiEffect(this);
  else if (GameRoot* root = GameRoot::Instance())
    root->EffectSystem().ReturnMultiEffect(this);
}

void Effect::SetAutoRemove(bool value, float time) {
  autoRemove = value;
  targetTime = time;
}
