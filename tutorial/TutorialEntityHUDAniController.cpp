/*
 * Forwards show and type to the UI system, when present, and finishes without waiting for the
 * slide.
 */
#include "tutorial/TutorialEntityHUDAniController.h"

#include "tutorial/TutorialScene.h"
#include "ui/UISystem.h"

void TutorialEntityHUDAniController::StartEntity() {
  TutorialEntity::StartEntity();
  if (Kestovar::UISystem* ui = Kestovar::TutorialScene::UI()) ui->ScreenAction(show, type);
  Done();
}
