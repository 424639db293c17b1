#pragma once
#include "tutorial/TutorialEntity.h"

// Brings in the ad-free button and opens the ad-free offer; holds the tutorial until the offer next
// finishes hiding.
class TutorialEntitiyAdsFreeOpen : public TutorialEntity {
 public:
  void StartEntity() override;
};
