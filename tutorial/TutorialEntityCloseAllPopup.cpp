#include "tutorial/TutorialEntityCloseAllPopup.h"

#include "tutorial/TutorialScene.h"
#include "ui/UISystem.h"

// Asks the screen manager to close the popups and completes in the same call.
void TutorialEntityCloseAllPopup::StartEntity() {
  TutorialEntity::StartEntity();
  if (Kestovar::UISystem* ui = Kestovar::TutorialScene::UI()) ui->ClosePopupAll();
  Done();
}
