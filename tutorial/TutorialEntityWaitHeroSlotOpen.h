#pragma once
#include "tutorial/TutorialEntity.h"

// Opens the first hero slot of the village ground (at least one active slot) and ends.
class TutorialEntityWaitHeroSlotOpen : public TutorialEntity {
 public:
  void StartEntity() override;
};
