#pragma once
#include "tutorial/TutorialEntity.h"

// Ends at once; the battle it names is not waited for.
class TutorialEntityWaitBattle : public TutorialEntity {
 public:
  // Not read.
  float waitTime = 0;

  void StartEntity() override;
};
