/*
 * Passes On to the UI system, if there is one, and finishes at once.
 */
#include "tutorial/TutorialEntityFloatingUI.h"

#include "tutorial/TutorialScene.h"
#include "ui/UISystem.h"

void TutorialEntityFloatingUI::StartEntity() {
  TutorialEntity::StartEntity();
  if (Kestovar::UISystem* ui = Kestovar::TutorialScene::UI()) ui->SetFloatingUIActiveAll(On);
  Done();
}
