#pragma once
#include "tutorial/TutorialEntity.h"

// Places the step's first shown object (a marker of the tutorial's canvas) over a registered world
// object, and ends.
class TutorialEntityWorldPosition : public TutorialEntity {
 public:
  TutorialIdent id = TutorialIdent::None;

  void StartEntity() override;
};
