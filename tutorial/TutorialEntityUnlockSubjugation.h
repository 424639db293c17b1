#pragma once
#include "tutorial/TutorialEntity.h"

// Plays the unlock of the subjugation tab.
class TutorialEntityUnlockSubjugation : public TutorialEntity {
 public:
  void StartEntity() override;
};
