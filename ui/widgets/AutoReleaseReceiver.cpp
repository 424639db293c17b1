/*
 * Removes the object by the first way that applies: the pool hook, then the asset loader, then a
 * plain destroy.
 */
#include "ui/widgets/AutoReleaseReceiver.h"

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"

void AutoReleaseReceiver::Release() {
  if (pool) {
    pool(gameObject());
    return;
  }
  if (!engine::Assets::ReleaseInstance(&gameObject())) engine::Destroy(&gameObject());
}

void AutoReleaseReceiver::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == "Release") Release();
}
