#include "tutorial/TutorialEntityClosePopup.h"

#include "tutorial/TutorialScene.h"
#include "ui/UISystem.h"
#include "village/PopupBarracksUpgrade.h"

// Hides the barracks-upgrade panel if it is held, and completes without waiting for the hiding to
// finish.
void TutorialEntityClosePopup::StartEntity() {
  TutorialEntity::StartEntity();
  if (Kestovar::UISystem* ui = Kestovar::TutorialScene::UI())
    if (PopupBarracksUpgrade* panel = ui->GetUI<PopupBarracksUpgrade>()) panel->Hide();
  Done();
}
