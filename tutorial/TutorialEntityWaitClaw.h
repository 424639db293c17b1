#pragma once
#include "tutorial/TutorialEntity.h"

// Sets the game's time scale and holds the tutorial until it is skipped. The scale stays until a
// later step sets it; a skipped map puts back the scale it started with.
class TutorialEntityWaitClaw : public TutorialEntity {
 public:
  float gameSpeed = 1;

  void StartEntity() override;
};
