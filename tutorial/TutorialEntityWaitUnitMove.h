#pragma once
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "tutorial/TutorialEntity.h"

class InGameBarracksEnd;

// Holds the tutorial until unitCount walkers stand on the village ground. The free buy-all price of
// the first tutorial ends with its start.
class TutorialEntityWaitUnitMove : public TutorialEntity {
 public:
  int unitCount = 0;
  // The village ground, taken at the start.
  engine::Ref<InGameBarracksEnd> end;

  void StartEntity() override;

 private:
  engine::Routine Watch();
};
