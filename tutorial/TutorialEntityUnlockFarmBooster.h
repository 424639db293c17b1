#pragma once
#include "tutorial/TutorialEntity.h"

// Shows the booster button of the farm page.
class TutorialEntityUnlockFarmBooster : public TutorialEntity {
 public:
  void StartEntity() override;
};
