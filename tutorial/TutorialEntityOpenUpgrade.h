#pragma once
#include "engine/routine/Routine.h"
#include "tutorial/TutorialEntity.h"

// Shows the village page's barracks-upgrade or lab button, then holds the tutorial for delay seconds
// of game time.
class TutorialEntityOpenUpgrade : public TutorialEntity {
 public:
  enum class OpenBottomBtnType { Upgrade = 0, Lab = 1 };

  float delay = 0.5f;
  OpenBottomBtnType btype = OpenBottomBtnType::Upgrade;

  void StartEntity() override;

 private:
  engine::Routine Wait();
};
