#pragma once
#include "tutorial/TutorialEntity.h"

// Ends at once; type is not read.
class TutorialEntityUnLockBtn : public TutorialEntity {
 public:
  enum class UnLockType { Event = 0 };

  UnLockType type = UnLockType::Event;

  void StartEntity() override;
};
