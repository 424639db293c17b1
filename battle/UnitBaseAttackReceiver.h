#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Farmer;
class UnitBase;

// Sits next to a model's animator: the clips' "Attack" and "Effect" events reach the unit above it,
// or, on a farmer's look, the farmer's swing.
class UnitBaseAttackReceiver : public engine::Component {
 public:
  engine::Ref<UnitBase> uBase;
  engine::Ref<Farmer> farmer;

  void Attack();
  void Effect();
  void Awake() override;
  void OnAnimationEvent(const engine::AnimationEvent& e) override;
};
