#pragma once
#include "engine/system/BigInteger.h"
#include "tutorial/TutorialEntity.h"

// Shows 2500 money flying from the screen centre to the money counter, and ends when it lands. The
// money is only shown: the claw's real reward is granted by the claw game itself.
class TutorialEntityClawReward : public TutorialEntity {
 public:
  // Not read.
  engine::BigInteger reward;

  void StartEntity() override;
};
