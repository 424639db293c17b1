/*
 * Routes an animation event by its function name to one of two callbacks; an unset callback or
 * another name does nothing.
 */
#include "ui/widgets/AnimationEventReceive.h"

#include "engine/anim/AnimationClip.h"

void AnimationEventReceive::OnAnimationEvent() {
  if (OnAnimEvent) OnAnimEvent();
}

void AnimationEventReceive::OnAnimationEventTwo() {
  if (OnAnimEventTwo) OnAnimEventTwo();
}

void AnimationEventReceive::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == "OnAnimationEvent")
    OnAnimationEvent();
  else if (e.functionName == "OnAnimationEventTwo")
    OnAnimationEventTwo();
}
