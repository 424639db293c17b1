#pragma once
#include <string>

#include "tutorial/TutorialEntity.h"

// Plays one sound effect.
class TutorialPlaySound : public TutorialEntity {
 public:
  std::string soundKey;

  void StartEntity() override;
};
