#pragma once
#include "tutorial/TutorialEntity.h"

// Puts the upgrade buttons of the open barracks-upgrade panel into tutorial mode (enabled by the
// money alone) or takes them out of it.
class TutorialEntityCheckBtnState : public TutorialEntity {
 public:
  bool tutoModeOn = false;

  void StartEntity() override;

  // Every card of the held panel enters or leaves the tutorial mode; none without the panel.
  static void SetCardMode(bool on);
};
