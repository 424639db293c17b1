#pragma once
#include "engine/routine/Routine.h"
#include "tutorial/TutorialEntity.h"

// Holds the tutorial while the event machine produces: the Define value
// "event_gacha_tutorial_machine_time" seconds of real time when the row exists, else Time.
class TutorialEntityEventProductTime : public TutorialEntity {
 public:
  float Time = 10;

  void StartEntity() override;
  engine::Routine WaitTime(float waitTime);
};
