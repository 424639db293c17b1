#pragma once
#include "tutorial/TutorialEntity.h"

// Puts away the barracks-upgrade panel when the screen manager holds it.
class TutorialEntityClosePopup : public TutorialEntity {
 public:
  void StartEntity() override;
};
