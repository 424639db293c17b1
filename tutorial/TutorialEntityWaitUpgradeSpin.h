#pragma once
#include "engine/routine/Routine.h"
#include "tutorial/TutorialEntity.h"

// Holds the tutorial until every reel of the hero-upgrade popup has stopped.
class TutorialEntityWaitUpgradeSpin : public TutorialEntity {
 public:
  void StartEntity() override;
  engine::Routine WaitProc();
};
