#pragma once
#include "tutorial/TutorialEntity.h"
#include "engine/core/Ref.h"
// Ends at once: the claw's money is shown, never granted, so there is nothing to keep.
class TutorialEntityClawRewardSave : public TutorialEntity {
 public:
  // The claw step whose money is shown; not read.
  engine::Ref<TutorialEntity> clawReward;

  void StartEntity() override;
};
