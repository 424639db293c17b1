#pragma once
#include "tutorial/TutorialEntity.h"

// Shows or hides every floating widget container of the world canvas.
class TutorialEntityFloatingUI : public TutorialEntity {
 public:
  bool On = false;

  void StartEntity() override;
};
