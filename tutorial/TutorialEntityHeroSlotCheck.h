#pragma once
#include "tutorial/TutorialEntity.h"

// Makes sure the first hero stands in a slot and the first special-draw hero has a card; ends.
class TutorialEntityHeroSlotCheck : public TutorialEntity {
 public:
  void StartEntity() override;
};
