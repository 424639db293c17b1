#pragma once
#include "tutorial/TutorialEntity.h"

// Gives the bonfire its real torch count back and takes the era-up dim away.
class TutorialEntitiyFireInit : public TutorialEntity {
 public:
  void StartEntity() override;
};
