#pragma once
#include "tutorial/TutorialEntity.h"

// Sets the game's time scale. It stays until a later step sets it; a map that ends with it changed
// puts back the scale it started with.
class TutorialEntityTimeScale : public TutorialEntity {
 public:
  float gameSpeedValue = 1;

  void StartEntity() override;
};
