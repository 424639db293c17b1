/*
 * Dispatches by the event's function name: one name runs the callback if set, another deactivates
 * the object, the rest are ignored.
 */
#include "ui/widgets/ReceiveAniEvent.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"

void ReceiveAniEvent::OnAniEvent() {
  if (OnEvent) OnEvent();
}

void ReceiveAniEvent::SetInActive() {
  gameObject().SetActive(false);
}

void ReceiveAniEvent::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == "OnAniEvent")
    OnAniEvent();
  else if (e.functionName == "SetInActive")
    SetInActive();
}
