#pragma once
#include "tutorial/TutorialEntity.h"

// Ends, then hides the stage's tutorial-only objects.
class TutorialEntitiyOffTree : public TutorialEntity {
 public:
  void StartEntity() override;
};
