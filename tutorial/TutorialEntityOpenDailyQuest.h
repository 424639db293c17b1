#pragma once
#include "tutorial/TutorialEntity.h"

// Shows the daily-quest button and ends.
class TutorialEntityOpenDailyQuest : public TutorialEntity {
 public:
  void StartEntity() override;
};
