#pragma once
#include "engine/routine/Routine.h"
#include "tutorial/TutorialEntity.h"

// Shows one reward in the reward popup (a hero card, or goods it does not grant) and holds the map
// until the popup closes; a hero also opens the first hero slot.
class TutorialEntityWaitFlyingGoods : public TutorialEntity {
 public:
  int type = 0;
  int rewardIdx = 0;
  int value = 0;
  // Has no effect.
  bool iconOpen = false;

  void StartEntity() override;
  // The end of the reward popup.
  void FlyDone();
  // Shows the reward as one flying icon instead of the popup.
  engine::Routine DelayFlying();
};
