/*
 * Installs itself as the tap animation of a ClickCallback and restarts or plays a tween at each
 * tap.
 */
#include "village/ClickObjectTween.h"

#include "engine/tween/TweenAnimation.h"
#include "village/ClickCallback.h"

void ClickObjectTween::Awake() {
  if (!callback) callback = GetComponent<ClickCallback>();
  if (!tween) tween = GetComponent<engine::tween::TweenAnimation>();
  if (!callback || !tween) return;
  engine::Ref<ClickObjectTween> self(this);
  // This is an assignment, so it replaces an animation set earlier.
  callback->OnClickAnim = [self] {
    if (self) self->OnClick();
  };
}

void ClickObjectTween::OnClick() {
  engine::tween::TweenAnimation* animation = tween.get();
  if (!animation) return;
  if (clickRestart)
    animation->Restart();
  else
    animation->Play();
}
