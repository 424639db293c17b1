#pragma once
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "tutorial/TutorialEntity.h"

class InGameBeggar;

// Holds the tutorial until the village's first walker plays its "Money" animation; with no walker
// it holds nothing.
class TutorialEntityBeggarAniWait : public TutorialEntity {
 public:
  // The first active walker, taken at the start.
  engine::Ref<InGameBeggar> beggar;

  void StartEntity() override;

 private:
  engine::Routine Watch();
};
