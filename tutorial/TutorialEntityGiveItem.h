#pragma once
#include "tutorial/TutorialEntity.h"

// Grants itemCnt of a reward (a Config.RewardType and an index) and ends.
class TutorialEntityGiveItem : public TutorialEntity {
 public:
  int itemType = 0;
  int itemIdx = 0;
  int itemCnt = 0;

  void StartEntity() override;
};
