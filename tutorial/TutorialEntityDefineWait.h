#pragma once
#include <string>

#include "engine/routine/Routine.h"
#include "tutorial/TutorialEntity.h"

// Holds the tutorial for as many seconds of real time as the Define row defineKey says; an empty key
// holds nothing.
class TutorialEntityDefineWait : public TutorialEntity {
 public:
  std::string defineKey;

  void StartEntity() override;
  engine::Routine WaitTime(float time);
};
