#pragma once
#include "engine/core/Ref.h"
#include "tutorial/TutorialEntity.h"
// Ends at once: the claw's money is shown, never granted, so there is nothing to keep.
class TutorialEntityClawRewardSave : public TutorialEntity {
 public:
  // The claw step whose money is shown; not read.
  engine::Ref<TutorialEntity> clawReward;

  void StartEntity() override;
};
