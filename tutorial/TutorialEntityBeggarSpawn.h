#pragma once
#include "tutorial/TutorialEntity.h"

// Ends at once; idx is not read.
class TutorialEntityBeggarSpawn : public TutorialEntity {
 public:
  int idx = 0;

  void StartEntity() override;
};
