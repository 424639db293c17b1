#pragma once
#include "engine/routine/Routine.h"
#include "tutorial/TutorialEntity.h"

// Holds the tutorial for waitTime seconds of real time, whatever the game's time scale.
class TutorialEntityWaitTime : public TutorialEntity {
 public:
  float waitTime = 0;

  void StartEntity() override;
  engine::Routine WaitTime();
};
