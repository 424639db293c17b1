#pragma once
#include "tutorial/TutorialEntity.h"

// Switches the free label of the farm booster on or off; switching it off puts a held booster popup
// back to its own button text and away.
class TutorialEntitySetFreeBooster : public TutorialEntity {
 public:
  bool startTutorial = false;

  void StartEntity() override;
};
