#pragma once
#include "tutorial/TutorialEntity.h"

// Ends at once; its fields are not read.
class TutorialEntityPlaySpeed : public TutorialEntity {
 public:
  float gameSpeedMulitiValue = 0;
  bool recovery = false;

  void StartEntity() override;
};
