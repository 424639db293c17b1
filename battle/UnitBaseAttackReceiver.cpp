/*
 * Routes animation events by name to an owner found among the parents and cached: a UnitBase, or a
 * Farmer when there is no unit.
 */
#include "battle/UnitBaseAttackReceiver.h"

#include "battle/UnitBase.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "village/Farmer.h"

void UnitBaseAttackReceiver::Awake() {
  uBase = GetComponentInParent<UnitBase>();
  if (!uBase) farmer = GetComponentInParent<Farmer>();
}

void UnitBaseAttackReceiver::Attack() {
  // Looked up again when the model was put together after this receiver woke.
  if (!uBase && !farmer) Awake();
  if (UnitBase* unit = uBase.get())
    unit->Attack();
  else if (Farmer* f = farmer.get())
    f->Attack();
}

// A farmer has no effect step, so with only a farmer found the event does nothing.
void UnitBaseAttackReceiver::Effect() {
  if (!uBase && !farmer) Awake();
  if (UnitBase* unit = uBase.get()) unit->Effect();
}

void UnitBaseAttackReceiver::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == "Attack")
    Attack();
  else if (e.functionName == "Effect")
    Effect();
}
