#pragma once
#include "tutorial/TutorialEntity.h"

// Puts away every open popup but those that must stay.
class TutorialEntityCloseAllPopup : public TutorialEntity {
 public:
  void StartEntity() override;
};
