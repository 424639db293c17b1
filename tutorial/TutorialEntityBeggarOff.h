#pragma once
#include "engine/core/Ref.h"
#include "tutorial/TutorialEntity.h"

class InGameBeggar;

// Takes the village's first walker off the road.
class TutorialEntityBeggarOff : public TutorialEntity {
 public:
  // The first active walker, taken at the start.
  engine::Ref<InGameBeggar> beggar;

  void StartEntity() override;
};
