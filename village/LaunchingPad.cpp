#include "village/LaunchingPad.h"

#include <utility>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"

void LaunchingPad::Awake() {
  gameObject().SetActive(false);
  if (!targetSRs.empty())
    if (engine::SpriteRenderer* first = targetSRs.front().get()) originMat = first->sharedMaterial();
}

void LaunchingPad::Shot(std::function<void()> action) {
  MoveCallback = std::move(action);
  // Each wait runs whatever action is stored when it ends, so a newer shot's action wins.
  // A timeline rather than a routine: the pad's object may be hidden, and the wait runs still.
  engine::tween::MakeSequence().AppendInterval(delayTime).AppendCallback(
      [self = engine::Ref<LaunchingPad>(this)] {
        LaunchingPad* pad = self.get();
        if (pad && pad->MoveCallback) {
          auto callback = pad->MoveCallback;
          callback();
        }
      });
  if (engine::anim::Animation* animation = ani.get()) animation->Play();
}

void LaunchingPad::SetEnable(bool value) {
  for (const auto& ref : targetSRs)
    if (engine::SpriteRenderer* renderer = ref.get())
      renderer->sharedMaterial(value ? originMat : grayScaleMat);
}
