#pragma once
#include "tutorial/TutorialEntity.h"

// Shows the attendance button and opens the attendance popup; ends when the popup has finished
// showing.
class TutorialEntityOpenAttendance : public TutorialEntity {
 public:
  void StartEntity() override;
};
