#pragma once
#include "tutorial/TutorialEntity.h"

// An instant step: brings every canvas's layout up to date at once, so that the steps after it read
// settled positions.
class TutorialCanvasSet : public TutorialEntity {
 public:
  void StartEntity() override;
};
