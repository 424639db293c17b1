#pragma once
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "tutorial/TutorialEntity.h"

class InGameTycoon;

// Holds the tutorial until the first produced unit walks in the village.
class TutorialEntityWaitProduct : public TutorialEntity {
 public:
  // The village mode, taken at the start.
  engine::Ref<InGameTycoon> igt;

  void StartEntity() override;

 private:
  engine::Routine Watch();
};
