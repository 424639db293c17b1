#include "battle/UnitBaseAttackReceiver.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "village/Farmer.h"

void UnitBaseAttackReceiver::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName != "Attack") return;
  if (Farmer* farmer = gameObject().GetComponentInParent<Farmer>()) farmer->Attack();
}
