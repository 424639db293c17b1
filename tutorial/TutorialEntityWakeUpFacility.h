#pragma once
#include "tutorial/TutorialEntity.h"

// Ends the tutorial hiding of the barracks, with the big clear sound.
class TutorialEntityWakeUpFacility : public TutorialEntity {
 public:
  void StartEntity() override;
};
