#pragma once
#include "tutorial/TutorialEntity.h"

// Ends at once.
class TutorialEntityGenericDust : public TutorialEntity {
 public:
  void StartEntity() override;
};
