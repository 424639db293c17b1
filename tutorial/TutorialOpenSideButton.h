#pragma once
#include "tutorial/TutorialEntity.h"

// Brings in a side button of the HUD: the hero tab (played unlocking) or the pass widget.
class TutorialOpenSideButton : public TutorialEntity {
 public:
  enum class OpenButtonType { QuestPass = 0, Hero = 1 };

  OpenButtonType type = OpenButtonType::QuestPass;
  // Seconds of game time the step holds after the change; 0 or below ends at once.
  float delay = 0;
  bool show = true;

  void StartEntity() override;
};
