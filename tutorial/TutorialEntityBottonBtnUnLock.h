#pragma once
#include "tutorial/TutorialEntity.h"

// Plays the unlock of one tab button of the bottom pager.
class TutorialEntityBottonBtnUnLock : public TutorialEntity {
 public:
  // Shop is the button slot that holds the subjugation tab.
  enum class BottomBtnType { Farm = 0, Hero = 1, Shop = 2, Stage = 3 };

  BottomBtnType type = BottomBtnType::Farm;

  void StartEntity() override;
};
