#pragma once
#include "engine/routine/Routine.h"
#include "tutorial/TutorialEntity.h"

// Holds the tutorial until the bottom pager rests on targetPage; with pageChangeSelf the step moves
// the pager there itself.
class TutorialEntityWaitPageScroll : public TutorialEntity {
 public:
  // A HUDBottom.BottomUIState page index.
  int targetPage = 0;
  bool smoothScroll = false;
  bool pageChangeSelf = false;

  void StartEntity() override;
  engine::Routine PageCheck();
  // The end of the step's own page move; the page is not read.
  void ChangePage(int page);
};
