#include "tutorial/TutorialEntityBeggarOff.h"

#include "tutorial/TutorialScene.h"
#include "village/InGameBeggar.h"
#include "village/InGameTycoon.h"

// Looks up the village's first active walker, kills it if there is one, and completes either way.
void TutorialEntityBeggarOff::StartEntity() {
  TutorialEntity::StartEntity();
  InGameTycoon* village = Kestovar::TutorialScene::Village();
  beggar = village ? village->GetActiveProduct(0) : nullptr;
  if (InGameBeggar* walker = beggar.get()) walker->TutoKill();
  Done();
}
