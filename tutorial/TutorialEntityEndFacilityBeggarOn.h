#pragma once
#include "tutorial/TutorialEntity.h"

// Ends at once; isOn is not read.
class TutorialEntityEndFacilityBeggarOn : public TutorialEntity {
 public:
  bool isOn = false;

  void StartEntity() override;
};
