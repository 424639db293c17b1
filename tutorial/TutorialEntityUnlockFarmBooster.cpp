/*
 * Turns on the booster button if the bottom HUD and its farm page are there, and ends either way.
 */
#include "tutorial/TutorialEntityUnlockFarmBooster.h"

#include "screens/HUDBottom.h"
#include "screens/PageFarm.h"
#include "tutorial/TutorialScene.h"

void TutorialEntityUnlockFarmBooster::StartEntity() {
  TutorialEntity::StartEntity();
  if (HUDBottom* bottom = Kestovar::TutorialScene::Bottom())
    if (PageFarm* farm = bottom->FarmUI()) farm->SetBoosterBtnActive(true);
  Done();
}
