/*
 * Asks the bottom HUD, if there is one, for the unlock and ends without waiting for it.
 */
#include "tutorial/TutorialEntityUnlockSubjugation.h"

#include "screens/HUDBottom.h"
#include "tutorial/TutorialScene.h"

void TutorialEntityUnlockSubjugation::StartEntity() {
  TutorialEntity::StartEntity();
  if (HUDBottom* bottom = Kestovar::TutorialScene::Bottom()) bottom->UnlockSubjugation();
  Done();
}
